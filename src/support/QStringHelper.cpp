#include "support/QStringHelper.h"

#include <QRegularExpression>

const QString QStringHelper::accentedCharacters =
    QString::fromUtf8("ŠŒŽšœžŸ¥µÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýÿ");

const QStringList QStringHelper::accentReplacements = {
    "S", "OE", "Z", "s", "oe", "z", "Y",  "Y", "u", // Š Œ Ž š œ ž Ÿ ¥ µ
    "A", "A",  "A", "A", "A",  "A", "AE", "C",      // À Á Â Ã Ä Å Æ Ç
    "E", "E",  "E", "E", "I",  "I", "I",  "I",      // È É Ê Ë Ì Í Î Ï
    "D", "N",  "O", "O", "O",  "O", "O",  "O",      // Ð Ñ Ò Ó Ô Õ Ö Ø
    "U", "U",  "U", "U", "Y",  "s",                 // Ù Ú Û Ü Ý ß
    "a", "a",  "a", "a", "a",  "a", "ae", "c",      // à á â ã ä å æ ç
    "e", "e",  "e", "e", "i",  "i", "i",  "i",      // è é ê ë ì í î ï
    "o", "n",  "o", "o", "o",  "o", "o",  "o",      // ð ñ ò ó ô õ ö ø
    "u", "u",  "u", "u", "y",  "y",                 // ù ú û ü ý ÿ
};

QStringHelper::~QStringHelper() = default;

QString QStringHelper::removeAccents(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const qsizetype index = accentedCharacters.indexOf(c);
        if (index >= 0 && index < accentReplacements.size())
            result += accentReplacements.at(index);
        else
            result += c;
    }
    return result;
}

QString QStringHelper::toIdentifier(const QString &text)
{
    QString result = removeAccents(text);
    result.replace(QLatin1Char(' '), QLatin1Char('-'));
    result.replace(QLatin1Char('/'), QLatin1Char('-'));
    return result.toUpper();
}

QString QStringHelper::validFileName(const QString &text)
{
    static const QRegularExpression forbidden(QStringLiteral("[<>:\"/\\\\|?]"));
    QString result = text;
    result.replace(forbidden, QString());
    return result;
}

QString QStringHelper::insertSeparator(const QString &text, QChar separator)
{
    if (text.size() % 2 != 0)
        return QString();
    QString result;
    result.reserve(text.size() + text.size() / 2);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        if (i > 0)
            result += separator;
        result += text.mid(i, 2);
    }
    return result;
}
