/*
 * Converts a password to the text stored under PASS in SBUpdate.ini and back, and reads and writes
 * that file. ScramblePassword XORs each UTF-8 byte with the high byte of a 16-bit running key and
 * writes the result as upper-case hex. It then pads that hex with spaces to 32 bytes, lowers the
 * first 32 bytes by kOffsets and hex-encodes the whole block again. DescramblePassword undoes
 * these steps in reverse order, and both functions advance the key from the cipher byte, so their
 * key sequences match.
 */
#include "shell/Password.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <array>

namespace {

// Shared with the launcher: the key schedule constants and the offsets
// added to the first 32 bytes of the stored block.
constexpr quint16 kMul = 52845;
constexpr quint16 kAdd = 22719;
constexpr std::array<quint8, 32> kOffsets = {
    0x3A, 0x91, 0x05, 0xC7, 0x5E, 0x12, 0xE8, 0x7B, 0x44, 0xB3, 0x29, 0xD6, 0x6F, 0x80, 0x1D, 0xA5,
    0xF2, 0x37, 0x8C, 0x53, 0xBE, 0x09, 0x71, 0xCA, 0x26, 0x9F, 0xE4, 0x48, 0x0B, 0xD1, 0x6A, 0x95,
};

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

QByteArray hexPairs(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    // A trailing odd character is dropped: for "4F1" the loop stops after "4F". Any pair that is
    // not two hex digits throws, for example "4G".
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        bool ok = isHexDigit(text.at(i)) && isHexDigit(text.at(i + 1));
        const uint value = ok ? text.mid(i, 2).toUInt(&ok, 16) : 0;
        if (!ok)
            throw PasswordFormatError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(text.mid(i, 2)).toStdString());
        bytes.append(char(value));
    }
    return bytes;
}

QString trimmedControl(const QByteArray &bytes)
{
    qsizetype begin = 0, end = bytes.size();
    // Strips bytes at or below 0x20 from both ends, which removes the space padding; hex digits
    // never fall in that range, so the cipher text itself is kept whole.
    while (begin < end && quint8(bytes.at(begin)) <= 0x20)
        ++begin;
    while (end > begin && quint8(bytes.at(end - 1)) <= 0x20)
        --end;
    return QString::fromLatin1(bytes.mid(begin, end - begin));
}

} // namespace

QString DescramblePassword(const QString &scrambled, quint16 key)
{
    QByteArray block = hexPairs(scrambled);
    // Only the first 32 bytes were lowered when scrambling, so only those get their offset back; a
    // longer block keeps its tail unchanged.
    for (qsizetype i = 0; i < block.size() && i < qsizetype(kOffsets.size()); ++i)
        block[i] = char(quint8(block.at(i)) + kOffsets[size_t(i)]);
    const QByteArray cipher = hexPairs(trimmedControl(block));
    QByteArray plain;
    for (const char ch : cipher) {
        const quint8 c = quint8(ch);
        plain.append(char(c ^ quint8(key >> 8)));
        // The key advances from the cipher byte c, as ScramblePassword does with its output byte,
        // so both sides produce the same key stream.
        key = quint16((quint32(c) + key) * kMul + kAdd);
    }
    return QString::fromUtf8(plain);
}

QString ScramblePassword(const QString &password, quint16 key)
{
    QByteArray cipher;
    for (const char ch : password.toUtf8()) {
        const quint8 c = quint8(ch) ^ quint8(key >> 8);
        cipher.append(char(c));
        key = quint16((quint32(c) + key) * kMul + kAdd);
    }
    QByteArray block = cipher.toHex().toUpper();
    // Example: a 3-byte password gives 6 hex characters plus 26 spaces and so 64 characters of
    // output; a 20-byte password gives 40 characters, of which only the first 32 are lowered, and
    // 80 characters of output.
    while (block.size() < qsizetype(kOffsets.size()))
        block.append(' ');
    for (qsizetype i = 0; i < qsizetype(kOffsets.size()); ++i)
        block[i] = char(quint8(block.at(i)) - kOffsets[size_t(i)]);
    return QString::fromLatin1(block.toHex().toUpper());
}

QString ReadStoredPassword(const QString &dbUser)
{
    const QSettings ini(gAppDir + QStringLiteral("SBUpdate.ini"), QSettings::IniFormat);
    const QString stored = ini.value(QStringLiteral("PROGRAM/PASS")).toString();
    // An empty or missing PASS yields the user name as the password; a malformed value throws
    // PasswordFormatError from DescramblePassword.
    if (stored.isEmpty())
        return dbUser;
    return DescramblePassword(stored, kPasswordStartKey);
}

void WriteStoredPassword(const QString &directory, const QString &password)
{
    const QString path = QDir(directory).filePath(QStringLiteral("SBUpdate.ini"));
    // The scrambling only hides the password from a glance: the file itself is
    // its owner's alone. QSettings replaces the file keeping its permissions,
    // so they are set before the first byte of the password is written.
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(path);
    // An existing file only has its permissions narrowed; a missing one is created empty with
    // owner-only rights. It is closed again so that QSettings can open it.
    const bool ready = file.exists() ? file.setPermissions(ownerOnly) : file.open(QIODevice::WriteOnly, ownerOnly);
    file.close();
    if (!ready)
        throw PasswordFileError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("PROGRAM/PASS"), ScramblePassword(password, kPasswordStartKey));
    ini.sync();
    // The status after sync() reports a failed write, which is turned into PasswordFileError.
    if (ini.status() != QSettings::NoError)
        throw PasswordFileError(QStringLiteral("%1: cannot be written").arg(path).toStdString());
}
