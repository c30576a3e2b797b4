#include "common/texte.h"

#include "common/fichiers.h"

#include <QFile>
#include <QSaveFile>
#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F; the other bytes map to the same code point (Latin-1).
constexpr std::array<char16_t, 32> k_Haut = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                             0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char fn_OctetAnsi(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < k_Haut.size(); ++i)
        if (k_Haut[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString fn_DécodeAnsi(const QByteArray& octets) {
    QString texte(octets.size(), Qt::Uninitialized);
    QChar* sortie = texte.data();
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto o = static_cast<unsigned char>(octets[i]);
        sortie[i] = (o >= 0x80 && o <= 0x9F) ? QChar(k_Haut[o - 0x80]) : QChar(o);
    }
    return texte;
}

QByteArray fn_EncodeAnsi(const QString& texte) {
    QByteArray octets(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i) octets[i] = fn_OctetAnsi(texte[i].unicode());
    return octets;
}

QStringList fn_DécoupeLignes(const QString& texte) {
    QStringList lignes;
    qsizetype début = 0;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (c == u'\r' || c == u'\n') {
            lignes.append(texte.mid(début, i - début));
            if (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n') ++i;
            début = i + 1;
        }
    }
    if (début < n) lignes.append(texte.mid(début));
    return lignes;
}

std::optional<QString> fn_LisTexte(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return fn_DécodeAnsi(octets);
}

std::optional<QStringList> fn_LisLignes(const QString& chemin) {
    auto texte = fn_LisTexte(chemin);
    if (!texte) return std::nullopt;
    return fn_DécoupeLignes(*texte);
}

QString fn_MessageÉcritureImpossible(const QString& chemin, const QString& cause) {
    return QStringLiteral("Le fichier %1 n'a pas pu être enregistré (%2). L'ancien fichier est conservé.")
        .arg(chemin, cause);
}

static bool fn_RefuseSiProtégé(const QString& chemin, QString* erreur) {
    if (!fn_FichierProtégé(chemin)) return false;
    if (erreur) *erreur = fn_MessageÉcritureImpossible(chemin, QStringLiteral("fichier protégé en écriture"));
    return true;
}

bool fn_ÉcrisTexte(const QString& chemin, const QString& texte, QString* erreur) {
    // Writing through a temporary file would replace a protected file: it is refused first.
    if (fn_RefuseSiProtégé(chemin, erreur)) return false;
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erreur) *erreur = fn_MessageÉcritureImpossible(chemin, f.errorString());
        return false;
    }
    const QByteArray octets = fn_EncodeAnsi(texte);
    if (f.write(octets) != octets.size() || !f.commit()) {
        if (erreur) *erreur = fn_MessageÉcritureImpossible(chemin, f.errorString());
        f.cancelWriting();
        return false;
    }
    return true;
}

bool fn_ÉcrisLignes(const QString& chemin, const QStringList& lignes, QString* erreur) {
    QString texte;
    qsizetype taille = 0;
    for (const QString& l : lignes) taille += l.size() + 2;
    texte.reserve(taille);
    for (const QString& l : lignes) {
        texte += l;
        texte += CRLF;
    }
    return fn_ÉcrisTexte(chemin, texte, erreur);
}

bool fn_AjouteLignes(const QString& chemin, const QStringList& lignes, QString* erreur) {
    if (fn_RefuseSiProtégé(chemin, erreur)) return false;
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (erreur) *erreur = fn_MessageÉcritureImpossible(chemin, f.errorString());
        return false;
    }
    QString texte;
    for (const QString& l : lignes) texte += l + CRLF;
    const QByteArray octets = fn_EncodeAnsi(texte);
    const bool ok = f.write(octets) == octets.size() && f.flush();
    if (!ok && erreur) *erreur = fn_MessageÉcritureImpossible(chemin, f.errorString());
    return ok;
}
