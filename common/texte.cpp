#include "common/texte.h"

#include "common/fichiers.h"
#include "common/messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

namespace {

// Windows-1252 bytes 0x80..0x9F; the other bytes map to the same code point (Latin-1).
constexpr std::array<char16_t, 32> k_Haut = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                             0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> fn_OctetAnsi(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < k_Haut.size(); ++i)
        if (k_Haut[i] == c) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

constexpr QByteArrayView k_Bom("\xEF\xBB\xBF", 3);

QByteArrayView fn_SansBom(QByteArrayView octets) {
    return octets.startsWith(k_Bom) ? octets.sliced(k_Bom.size()) : octets;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), fed piece by piece.
class ValideurUtf8 {
public:
    void Ajoute(QByteArrayView octets) {
        for (const char o : octets) {
            if (!m_Valide) return;
            const auto b = static_cast<unsigned char>(o);
            if (m_Restants > 0) {
                if (b < m_Bas || b > m_Haut) {
                    m_Valide = false;
                    return;
                }
                --m_Restants;
                m_Bas = 0x80;
                m_Haut = 0xBF;
                continue;
            }
            if (b < 0x80) continue;
            m_NonAscii = true;
            if (b >= 0xC2 && b <= 0xDF)
                m_Restants = 1;
            else if (b == 0xE0)
                Attends(2, 0xA0, 0xBF);
            else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
                m_Restants = 2;
            else if (b == 0xED)
                Attends(2, 0x80, 0x9F);
            else if (b == 0xF0)
                Attends(3, 0x90, 0xBF);
            else if (b >= 0xF1 && b <= 0xF3)
                m_Restants = 3;
            else if (b == 0xF4)
                Attends(3, 0x80, 0x8F);
            else
                m_Valide = false;
        }
    }
    bool fn_Valide() const { return m_Valide && m_Restants == 0; }
    bool fn_NonAscii() const { return m_NonAscii; }

private:
    void Attends(int restants, unsigned char bas, unsigned char haut) {
        m_Restants = restants;
        m_Bas = bas;
        m_Haut = haut;
    }
    int m_Restants = 0;
    unsigned char m_Bas = 0x80, m_Haut = 0xBF;
    bool m_Valide = true;
    bool m_NonAscii = false;
};

// ---------------------------------------------------------------------------------------------
// System calls, with the failures a test may simulate

struct Panne {
    ÉtapeÉcriture étape;
    int code;
    qint64 octetsAcceptés;
};
std::optional<Panne> g_Panne;

bool fn_EnPanne(ÉtapeÉcriture étape) {
    if (!g_Panne || g_Panne->étape != étape) return false;
    errno = g_Panne->code;
    return true;
}

// 0 when every byte was written, else the errno of the failure (a write that makes no progress is
// a full disk).
int fn_ÉcritTout(int fd, const char* octets, qint64 taille) {
    qint64 limite = taille;
    if (g_Panne && g_Panne->étape == ÉtapeÉcriture::Écriture) limite = std::min(taille, g_Panne->octetsAcceptés);
    qint64 écrits = 0;
    while (écrits < limite) {
        const ssize_t n = ::write(fd, octets + écrits, static_cast<size_t>(limite - écrits));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        écrits += n;
    }
    return limite < taille ? g_Panne->code : 0;
}

int fn_Synchronise(int fd) {
    if (fn_EnPanne(ÉtapeÉcriture::Synchronisation)) return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The folder's entry for a renamed or created file is on the disk only once the folder is synced.
// Filesystems that cannot sync a folder say so with EINVAL: nothing more can be done there.
int fn_SynchroniseDossier(const QByteArray& fichier) {
    const QByteArray dossier = QFile::encodeName(QFileInfo(QFile::decodeName(fichier)).absolutePath());
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int code = fn_EnPanne(ÉtapeÉcriture::SynchronisationDossier) ? errno : fn_Synchronise(fd);
    if (code == EINVAL || code == ENOTSUP) code = 0;
    ::close(fd);
    return code;
}

// The end of the name of a file written beside its target before it takes its place.
constexpr char k_MarqueProvisoire[] = ".quinola~";

// A new file beside `nom`, named nom + "." + 6 random characters + ".quinola~", created with the usual
// permissions (0666 less the user's mask, applied by the system).

int fn_CréeProvisoire(const QByteArray& nom, QByteArray& provisoire) {
    static constexpr char k_Signes[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int essai = 0; essai < 100; ++essai) {
        provisoire = nom + '.';
        for (int i = 0; i < 6; ++i) provisoire += k_Signes[QRandomGenerator::global()->bounded(62)];
        provisoire += k_MarqueProvisoire;
        const int fd = ::open(provisoire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool fn_Échoue(QString* erreur, const QString& message) {
    if (erreur) *erreur = message;
    return false;
}

bool fn_RefuseSiProtégé(const QString& chemin, QString* erreur) {
    if (!fn_FichierProtégé(chemin)) return false;
    if (erreur) *erreur = fn_MessageÉcritureImpossible(chemin, QStringLiteral("fichier protégé en écriture"), true);
    return true;
}

// The file a path names once its links are followed (also a link that names no file yet): the rename
// must replace that file, beside it, and leave the link in place.
QString fn_CibleDesLiens(const QString& chemin) {
    QString cible = chemin;
    for (int i = 0; i < 40; ++i) {
        const QFileInfo info(cible);
        if (!info.isSymLink()) break;
        cible = info.symLinkTarget();
    }
    return cible;
}

// A new file beside `nom` (so that the rename stays within one filesystem; its name ends with "~" so
// that no list of card files or templates ever shows it), prepared by `prépare`, filled by `remplis`,
// synced and closed, not yet in its place. 0, or the errno of the failure (the new file then gone).
int fn_ÉcritÀCôté(const QByteArray& nom, const std::function<int(int fd)>& prépare,
                  const std::function<int(int fd)>& remplis, QByteArray& provisoire) {
    const int fd = fn_EnPanne(ÉtapeÉcriture::Ouverture) ? -1 : fn_CréeProvisoire(nom, provisoire);
    if (fd < 0) return errno;
    auto abandonne = [&](int code, bool ouvert) {
        if (ouvert) ::close(fd);
        ::unlink(provisoire.constData());
        return code;
    };
    if (const int code = prépare(fd)) return abandonne(code, true);
    if (const int code = remplis(fd)) return abandonne(code, true);
    if (const int code = fn_Synchronise(fd)) return abandonne(code, true);
    if (::close(fd) != 0) return abandonne(errno, false);
    return 0;
}

// The new file takes the place of `nom`, and the folder is synced. 0, or the errno of the failure;
// *remplacé tells whether the old content was already gone when it failed. On a failed rename the
// new file is removed unless `garde`.
int fn_MetÀSaPlace(const QByteArray& provisoire, const QByteArray& nom, bool* remplacé, bool garde = false) {
    *remplacé = false;
    if (fn_EnPanne(ÉtapeÉcriture::Renommage) || ::rename(provisoire.constData(), nom.constData()) != 0) {
        const int code = errno;
        if (!garde) ::unlink(provisoire.constData());
        return code;
    }
    // The new file has taken the old one's place: from here the old content is gone.
    *remplacé = true;
    return fn_SynchroniseDossier(nom);
}

// A new file written and synced beside its target, not yet in its place.
struct Provisoire {
    QByteArray cible;  // the file the path names once its links are followed
    QByteArray nom;  // the temporary file
    bool existe = false;  // a file was there before
};

std::optional<Provisoire> fn_ÉcrisProvisoire(const QString& chemin, const QByteArray& octets, QString* erreur) {
    // Writing through a temporary file would replace a protected file: it is refused first.
    if (fn_RefuseSiProtégé(chemin, erreur)) return std::nullopt;
    Provisoire p;
    p.cible = QFile::encodeName(fn_CibleDesLiens(chemin));
    struct stat ancien {};
    p.existe = ::stat(p.cible.constData(), &ancien) == 0 && S_ISREG(ancien.st_mode);
    // The new file keeps the owner and the permissions of the one it replaces (the owner first: changing
    // it clears some permission bits). Only the administrator can give a file away; for anyone else the
    // owner is already the right one and a refusal changes nothing.
    auto prépare = [&](int fd) {
        if (p.existe) {
            [[maybe_unused]] const int donné = ::fchown(fd, ancien.st_uid, ancien.st_gid);
            ::fchmod(fd, ancien.st_mode & 07777);
        }
        return 0;
    };
    auto remplis = [&](int fd) { return fn_ÉcritTout(fd, octets.constData(), octets.size()); };
    if (const int code = fn_ÉcritÀCôté(p.cible, prépare, remplis, p.nom)) {
        fn_Échoue(erreur, fn_MessageÉcritureImpossible(chemin, fn_CauseFrançaise(code), p.existe));
        return std::nullopt;
    }
    return p;
}

// The new file takes its target's place. On failure the temporary file is removed unless `garde`.
bool fn_MetEnPlace(const QString& chemin, const Provisoire& p, QString* erreur, bool garde = false) {
    bool remplacé = false;
    if (const int code = fn_MetÀSaPlace(p.nom, p.cible, &remplacé, garde))
        return fn_Échoue(erreur, fn_MessageÉcritureImpossible(chemin, fn_CauseFrançaise(code), p.existe && !remplacé));
    return true;
}

bool fn_Remplace(const QString& chemin, const QByteArray& octets, QString* erreur) {
    const auto p = fn_ÉcrisProvisoire(chemin, octets, erreur);
    return p && fn_MetEnPlace(chemin, *p, erreur);
}

// ---------------------------------------------------------------------------------------------
// What each file held when this program last read or wrote it

struct Empreinte {
    qint64 taille = -1;
    qint64 date = 0;  // last modification, in nanoseconds
    size_t condensé = 0;  // of the whole content (fn_Condensé)
    Encodage encodage = Encodage::Ansi;
    // Read by this program (and perhaps written back since): its encoding binds the next writes. A file
    // it only produced whole takes whatever encoding its next content needs.
    bool relu = false;
    // Its lines end with LF alone (gedit, nano, LibreOffice): they are written back so.
    bool lf = false;
};

// Lines ended by LF alone, none by CR LF.
bool fn_FinsLF(QByteArrayView octets) { return octets.contains('\n') && !octets.contains("\r\n"); }

QMutex g_VerrouEmpreintes;
QHash<QString, Empreinte> g_Empreintes;

QString fn_CléEmpreinte(const QString& chemin) { return QFileInfo(fn_CibleDesLiens(chemin)).absoluteFilePath(); }

std::optional<Empreinte> fn_Empreinte(const QString& chemin) {
    const QString clé = fn_CléEmpreinte(chemin);
    QMutexLocker verrou(&g_VerrouEmpreintes);
    const auto it = g_Empreintes.constFind(clé);
    if (it == g_Empreintes.cend()) return std::nullopt;
    return *it;
}

qint64 fn_DateNs(const struct stat& s) {
    return static_cast<qint64>(s.st_mtim.tv_sec) * 1'000'000'000 + static_cast<qint64>(s.st_mtim.tv_nsec);
}

// A digest of the content, to tell a changed file from one only touched: within this process only, so
// the fast seeded hash of Qt, chained over pieces of a fixed size so that a file read piece by piece
// gets the same digest.
constexpr qsizetype k_MorceauCondensé = 1 << 16;
size_t fn_Condensé(QByteArrayView octets, size_t suite = 0) {
    for (qsizetype i = 0; i < octets.size(); i += k_MorceauCondensé)
        suite = qHash(octets.sliced(i, std::min(k_MorceauCondensé, octets.size() - i)), suite);
    return suite;
}

void Note_Empreinte(const QString& chemin, const struct stat& s, size_t condensé, Encodage encodage, bool lf,
                    std::optional<bool> relu = true) {
    const QString clé = fn_CléEmpreinte(chemin);
    QMutexLocker verrou(&g_VerrouEmpreintes);
    // A write leaves the file as read, or as produced, as it was before.
    const bool lié = relu.value_or(g_Empreintes.value(clé).relu);
    g_Empreintes.insert(clé, Empreinte{static_cast<qint64>(s.st_size), fn_DateNs(s), condensé, encodage, lié, lf});
}

// The file as it is now on the disk, once read whole: what a read or a write leaves it.
void Note_Octets(const QString& chemin, int fd, QByteArrayView octets) {
    struct stat s {};
    if (::fstat(fd, &s) != 0) return;
    Note_Empreinte(chemin, s, fn_Condensé(octets), fn_EncodageDesOctets(octets), fn_FinsLF(octets));
}

void Note_Écrit(const QString& chemin, const QByteArray& octets) {
    struct stat s {};
    if (::stat(QFile::encodeName(fn_CibleDesLiens(chemin)).constData(), &s) != 0) return;
    Note_Empreinte(chemin, s, fn_Condensé(octets), fn_EncodageDesOctets(octets), fn_FinsLF(octets), std::nullopt);
}

// "« a », « b »" for the characters of the text, each told whole.
QString fn_ListeCaractères(const QString& caractères) {
    QStringList liste;
    for (qsizetype i = 0; i < caractères.size(); ++i) {
        const qsizetype n = caractères[i].isHighSurrogate() ? 2 : 1;
        liste << QStringLiteral("« ") + caractères.mid(i, n) + QStringLiteral(" »");
        i += n - 1;
    }
    return liste.join(QStringLiteral(", "));
}

// The encoding a text is written in: the one its file was read in (and kept since); for a file this
// program has not read, Windows-1252, or UTF-8 with its mark for a text Windows-1252 cannot hold. None
// (and *erreur) when the file is Windows-1252 and the text holds characters it cannot hold.
std::optional<Encodage> fn_EncodagePour(const QString& chemin, const std::optional<Empreinte>& lu, const QString& texte,
                                        QString* erreur) {
    const bool lié = lu && lu->relu;
    if (lié && lu->encodage != Encodage::Ansi) return lu->encodage;
    const QString intenables = fn_CaractèresIntenables(texte);
    if (intenables.isEmpty()) return Encodage::Ansi;
    if (!lié) return Encodage::Utf8AvecMarque;
    fn_Échoue(erreur, QStringLiteral("Le fichier %1 n'a pas été enregistré : il est écrit en Windows-1252, qui ne "
                                     "peut pas enregistrer ces caractères (%2). Remplacez-les ; l'ancien fichier "
                                     "est conservé.")
                          .arg(chemin, fn_ListeCaractères(intenables)));
    return std::nullopt;
}

// True when the file on the disk is no longer what this program last read or wrote; a file gone or
// only touched (saved again unchanged) has not changed.
bool fn_Changé(const QString& chemin, const std::optional<Empreinte>& lu) {
    if (!lu) return false;
    struct stat s {};
    if (::stat(QFile::encodeName(fn_CibleDesLiens(chemin)).constData(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
    if (static_cast<qint64>(s.st_size) == lu->taille && fn_DateNs(s) == lu->date) return false;
    const auto actuel = fn_LisOctets(chemin);
    return !(actuel && actuel->size() == lu->taille && fn_Condensé(*actuel) == lu->condensé);
}

// True when the file may be replaced: it is still what this program last read or wrote, or it has gone,
// or the organiser chose to write over the other program's changes.
bool fn_AccordSiModifié(const QString& chemin, const std::optional<Empreinte>& lu, QString* erreur) {
    if (!fn_Changé(chemin, lu)) return true;
    const Réponse r = fn_Message(
        QStringLiteral("Fichier modifié par un autre programme"),
        QStringLiteral("Le fichier %1 a été modifié par un autre programme depuis que Quinola l'a lu.").arg(chemin) +
            CRLF +
            QStringLiteral("Oui : l'enregistrer quand même (les modifications faites par l'autre programme seront "
                           "perdues).") +
            CRLF + QStringLiteral("Non : ne pas l'enregistrer, pour garder ces modifications et recharger le fichier."),
        Icône::Question, Boutons::OuiNon);
    if (r == Réponse::Oui) return true;
    return fn_Échoue(erreur, QStringLiteral("Le fichier %1 n'a pas été enregistré : il a été modifié par un autre "
                                            "programme. Rechargez-le (fermez puis rouvrez la fenêtre) et "
                                            "recommencez.")
                                 .arg(chemin));
}

// The bytes of a text for its file, once its encoding and its changes are checked.
std::optional<QByteArray> fn_OctetsPour(const QString& chemin, const QString& texte, bool contrôle, QString* erreur) {
    const auto lu = fn_Empreinte(chemin);
    const auto encodage = fn_EncodagePour(chemin, lu, texte, erreur);
    if (!encodage || (contrôle && !fn_AccordSiModifié(chemin, lu, erreur))) return std::nullopt;
    // A file read with LF line ends keeps them.
    if (lu && lu->relu && lu->lf) return fn_Encode(QString(texte).replace(CRLF, QStringLiteral("\n")), *encodage);
    return fn_Encode(texte, *encodage);
}

QString fn_TexteDesLignes(const QStringList& lignes) {
    QString texte;
    qsizetype taille = 0;
    for (const QString& l : lignes) taille += l.size() + 2;
    texte.reserve(taille);
    for (const QString& l : lignes) {
        texte += l;
        texte += CRLF;
    }
    return texte;
}

int g_ÉtapeFatale = 0;

void Point_Étape(int étape) {
    if (étape == g_ÉtapeFatale) ::kill(::getpid(), SIGKILL);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Encodings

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
    for (qsizetype i = 0; i < texte.size(); ++i) octets[i] = fn_OctetAnsi(texte[i].unicode()).value_or('?');
    return octets;
}

Encodage fn_EncodageDesOctets(QByteArrayView octets) {
    ValideurUtf8 v;
    v.Ajoute(fn_SansBom(octets));
    if (!v.fn_Valide()) return Encodage::Ansi;
    if (octets.startsWith(k_Bom)) return Encodage::Utf8AvecMarque;
    return v.fn_NonAscii() ? Encodage::Utf8 : Encodage::Ansi;
}

QByteArray fn_Encode(const QString& texte, Encodage encodage) {
    switch (encodage) {
        case Encodage::Ansi: return fn_EncodeAnsi(texte);
        case Encodage::Utf8: return texte.toUtf8();
        case Encodage::Utf8AvecMarque: return k_Bom.toByteArray() + texte.toUtf8();
    }
    return {};
}

Encodage fn_EncodageDuFichier(const QString& chemin) {
    const auto lu = fn_Empreinte(chemin);
    return lu && lu->relu ? lu->encodage : Encodage::Ansi;
}

bool fn_ModifiéAilleurs(const QString& chemin) { return fn_Changé(chemin, fn_Empreinte(chemin)); }

bool fn_FichierPeutTenir(const QString& chemin, const QString& texte) {
    return fn_EncodageDuFichier(chemin) != Encodage::Ansi || fn_CaractèresIntenables(texte).isEmpty();
}

QString fn_DécodeFichier(QByteArrayView octets) {
    const QByteArrayView corps = fn_SansBom(octets);
    ValideurUtf8 v;
    v.Ajoute(corps);
    if (v.fn_Valide()) return v.fn_NonAscii() ? QString::fromUtf8(corps) : QString::fromLatin1(corps);
    return fn_DécodeAnsi(corps.toByteArray());
}

QString fn_CaractèresIntenables(const QString& texte) {
    QString intenables;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (fn_OctetAnsi(c.unicode())) continue;
        // A character beyond the first 65 536 takes two code units: it is told whole.
        const qsizetype n = (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) ? 2 : 1;
        const QString car = texte.mid(i, n);
        if (!intenables.contains(car)) intenables += car;
        i += n - 1;
    }
    return intenables;
}

QString fn_ErreurValeurSurUneLigne(const QString& nom, const QString& texte, bool tabulationInterdite,
                                   Encodage encodage) {
    if (texte.contains(u'\r') || texte.contains(u'\n'))
        return QStringLiteral("%1 ne doit pas contenir de retour à la ligne.").arg(nom);
    if (tabulationInterdite && texte.contains(u'\t'))
        return QStringLiteral("%1 ne doit pas contenir de tabulation (elle sépare les champs dans le fichier).")
            .arg(nom);
    const QString intenables = encodage == Encodage::Ansi ? fn_CaractèresIntenables(texte) : QString();
    if (!intenables.isEmpty())
        return QStringLiteral(
                   "%1 contient des caractères que le fichier ne peut pas enregistrer (%2) : "
                   "remplacez-les, rien n'a été enregistré.")
            .arg(nom, fn_ListeCaractères(intenables));
    return {};
}

QString fn_SurUneLigne(QString texte) {
    // CR LF counts as one line break.
    texte.replace(CRLF, QStringLiteral(" "));
    for (QChar& c : texte)
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x2028) || c == QChar(0x2029)) c = u' ';
    return texte;
}

QString fn_Extrait(QStringView texte, qsizetype longueur) {
    if (texte.size() <= longueur) return fn_SurUneLigne(texte.toString());
    // A character beyond the first 65 536 is not cut in two.
    qsizetype n = longueur;
    if (texte[n - 1].isHighSurrogate()) --n;
    return fn_SurUneLigne(texte.left(n).toString()) + QStringLiteral("…");
}

// ---------------------------------------------------------------------------------------------
// Reading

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

std::optional<QByteArray> fn_LisOctets(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return octets;
}

std::optional<QString> fn_LisTexte(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    Note_Octets(chemin, f.handle(), octets);
    return fn_DécodeFichier(octets);
}

std::optional<QStringList> fn_LisLignes(const QString& chemin) {
    auto texte = fn_LisTexte(chemin);
    if (!texte) return std::nullopt;
    return fn_DécoupeLignes(*texte);
}

// First pass over an open file: the encoding, from the whole file, and its digest, noted for the check of
// a change made meanwhile. Where the text begins (after a byte order mark) and whether it is UTF-8; empty
// when the file cannot be read.
static std::optional<std::pair<qint64, bool>> fn_PremièrePasse(QFile& f, const QString& chemin) {
    constexpr qint64 k_Morceau = k_MorceauCondensé;
    const bool bom = f.peek(k_Bom.size()) == k_Bom;
    const qint64 début = bom ? k_Bom.size() : 0;
    ValideurUtf8 v;
    size_t condensé = 0;
    qint64 taille = 0;
    bool lf = false, crlf = false;
    char dernier = 0;
    while (!f.atEnd()) {
        const QByteArray morceau = f.read(k_Morceau);
        if (f.error() != QFileDevice::NoError) return std::nullopt;
        v.Ajoute(taille == 0 ? QByteArrayView(morceau).sliced(début) : QByteArrayView(morceau));
        condensé = fn_Condensé(morceau, condensé);
        taille += morceau.size();
        lf = lf || morceau.contains('\n');
        crlf = crlf || morceau.contains("\r\n") || (dernier == '\r' && morceau.startsWith('\n'));
        if (!morceau.isEmpty()) dernier = morceau.back();
    }
    const bool utf8 = v.fn_Valide() && v.fn_NonAscii();
    if (struct stat s{}; ::fstat(f.handle(), &s) == 0 && static_cast<qint64>(s.st_size) == taille)
        Note_Empreinte(chemin, s, condensé,
                       !v.fn_Valide() ? Encodage::Ansi
                       : bom          ? Encodage::Utf8AvecMarque
                       : utf8         ? Encodage::Utf8
                                      : Encodage::Ansi,
                       lf && !crlf);
    return std::pair{début, utf8};
}

std::optional<LectureBornée> fn_LisLignesBornées(const QString& chemin, qsizetype longueurMax, qsizetype nbLignesMax,
                                                 qsizetype caractèresMax) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    constexpr qint64 k_Morceau = k_MorceauCondensé;
    const auto passe = fn_PremièrePasse(f, chemin);
    if (!passe) return std::nullopt;
    const qint64 début = passe->first;
    const bool utf8 = passe->second;

    // Second pass: the lines. A UTF-8 character takes up to 4 bytes: a few more bytes than that are
    // kept so that the cut falls behind `longueurMax` whole characters.
    const qsizetype octetsMax = utf8 ? 4 * longueurMax + 4 : longueurMax;
    LectureBornée r;
    qsizetype caractères = 0;
    QByteArray ligne;
    bool coupée = false;
    bool aprèsCR = false;
    bool fini = false;
    auto termine = [&] {
        QString texte = utf8 ? QString::fromUtf8(ligne) : fn_DécodeAnsi(ligne);
        if (texte.size() > longueurMax) {
            texte.truncate(longueurMax);
            coupée = true;
        }
        if (r.lignes.size() >= nbLignesMax || caractères + texte.size() > caractèresMax) {
            r.finIgnorée = true;
            fini = true;
            return;
        }
        r.ligneCoupée = r.ligneCoupée || coupée;
        caractères += texte.size();
        r.lignes.append(std::move(texte));
        ligne.clear();
        coupée = false;
    };
    f.seek(début);
    while (!fini && !f.atEnd()) {
        const QByteArray morceau = f.read(k_Morceau);
        if (f.error() != QFileDevice::NoError) return std::nullopt;
        for (qsizetype i = 0; i < morceau.size() && !fini; ++i) {
            const char o = morceau[i];
            if (o == '\n' && aprèsCR) {
                aprèsCR = false;
                continue;
            }
            aprèsCR = o == '\r';
            if (o == '\r' || o == '\n') {
                termine();
                continue;
            }
            if (ligne.size() < octetsMax)
                ligne.append(o);
            else
                coupée = true;
        }
    }
    if (!fini && (!ligne.isEmpty() || coupée)) termine();
    return r;
}

// ---------------------------------------------------------------------------------------------
// Writing

QString fn_CauseFrançaise(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT: return QStringLiteral("le disque est plein");
        case EACCES:
        case EPERM: return QStringLiteral("accès refusé");
        case EROFS: return QStringLiteral("le disque est en lecture seule");
        case ENOENT: return QStringLiteral("le dossier n'existe pas");
        case ENOTDIR: return QStringLiteral("une partie du chemin n'est pas un dossier");
        case EISDIR: return QStringLiteral("le nom désigne un dossier");
        case EIO: return QStringLiteral("erreur de lecture ou d'écriture du disque");
        case EFBIG: return QStringLiteral("le fichier est trop gros");
        case ENAMETOOLONG: return QStringLiteral("le nom du fichier est trop long");
        case EMFILE:
        case ENFILE: return QStringLiteral("trop de fichiers ouverts");
        case EBUSY:
        case ETXTBSY: return QStringLiteral("le fichier est utilisé par un autre programme");
        default: return QStringLiteral("erreur système n° %1").arg(code);
    }
}

QString fn_MessageÉcritureImpossible(const QString& chemin, const QString& cause, bool ancienConservé) {
    QString message = QStringLiteral("Le fichier %1 n'a pas pu être enregistré (%2).").arg(chemin, cause);
    if (ancienConservé) message += QStringLiteral(" L'ancien fichier est conservé.");
    return message;
}

QString fn_MessageÉcritureImpossible(const QString& chemin, const QString& cause) {
    return fn_MessageÉcritureImpossible(chemin, cause, QFileInfo(chemin).isFile());
}

QString fn_MessageAjoutImpossible(const QString& chemin, const QString& cause) {
    return QStringLiteral("Le fichier %1 n'a pas pu être complété (%2).").arg(chemin, cause);
}

bool fn_ÉcrisOctets(const QString& chemin, const QByteArray& octets, QString* erreur) {
    if (!fn_Remplace(chemin, octets, erreur)) return false;
    Note_Écrit(chemin, octets);
    return true;
}

namespace {

bool fn_Écris(const QString& chemin, const QString& texte, bool contrôle, QString* erreur) {
    const auto octets = fn_OctetsPour(chemin, texte, contrôle, erreur);
    if (!octets || !fn_Remplace(chemin, *octets, erreur)) return false;
    Note_Écrit(chemin, *octets);
    return true;
}

std::optional<QString> fn_RefusLigneCoupée(const QString& chemin, const QStringList& lignes) {
    for (const QString& l : lignes)
        if (l.contains(u'\r') || l.contains(u'\n'))
            return QStringLiteral(
                       "Le fichier %1 n'a pas été enregistré : la ligne « %2 » contient un retour à la "
                       "ligne.")
                .arg(chemin, fn_Extrait(l, 60));
    return std::nullopt;
}

}  // namespace

bool fn_ÉcrisTexte(const QString& chemin, const QString& texte, QString* erreur) {
    return fn_Écris(chemin, texte, false, erreur);
}

bool fn_RéécrisTexte(const QString& chemin, const QString& texte, QString* erreur) {
    return fn_Écris(chemin, texte, true, erreur);
}

bool fn_RéécrisEnregistrements(const QString& chemin, const QStringList& lignes, QString* erreur) {
    if (const auto refus = fn_RefusLigneCoupée(chemin, lignes)) return fn_Échoue(erreur, *refus);
    return fn_RéécrisTexte(chemin, fn_TexteDesLignes(lignes), erreur);
}

bool fn_ÉcrisLignes(const QString& chemin, const QStringList& lignes, QString* erreur) {
    return fn_ÉcrisTexte(chemin, fn_TexteDesLignes(lignes), erreur);
}

bool fn_ÉcrisEnregistrements(const QString& chemin, const QStringList& lignes, QString* erreur) {
    if (const auto refus = fn_RefusLigneCoupée(chemin, lignes)) return fn_Échoue(erreur, *refus);
    return fn_ÉcrisLignes(chemin, lignes, erreur);
}

bool fn_AjouteLignes(const QString& chemin, const QStringList& lignes, QString* erreur) {
    if (fn_FichierProtégé(chemin))
        return fn_Échoue(erreur, fn_MessageAjoutImpossible(chemin, QStringLiteral("fichier protégé en écriture")));
    auto échec = [&](int code) {
        return fn_Échoue(erreur, fn_MessageAjoutImpossible(chemin, fn_CauseFrançaise(code)));
    };
    const QByteArray nom = QFile::encodeName(chemin);
    const bool existait = QFileInfo(chemin).exists();
    // Read access as well, to look at the last byte; a file that may only be written is appended to
    // without that look.
    int fd = -1;
    if (!fn_EnPanne(ÉtapeÉcriture::Ouverture)) {
        fd = ::open(nom.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EACCES) fd = ::open(nom.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    }
    if (fd < 0) return échec(errno);
    struct stat état {};
    ::fstat(fd, &état);
    const off_t taille = état.st_size;

    // The new lines take the file's encoding: the one it was read in, else the one its bytes show.
    const QString texte = fn_TexteDesLignes(lignes);
    auto lu = fn_Empreinte(chemin);
    if ((!lu || !lu->relu) && taille > 0) {
        QByteArray contenu(static_cast<qsizetype>(taille), Qt::Uninitialized);
        if (::pread(fd, contenu.data(), static_cast<size_t>(taille), 0) == taille)
            lu = Empreinte{taille, 0, {}, fn_EncodageDesOctets(contenu), true, fn_FinsLF(contenu)};
        else
            lu = Empreinte{taille, 0, {}, Encodage::Ansi, true};
    }
    QString refus;
    auto encodage = fn_EncodagePour(chemin, lu, texte, &refus);
    if (!encodage) {
        ::close(fd);
        if (!existait) ::unlink(nom.constData());
        return fn_Échoue(erreur,
                         fn_MessageAjoutImpossible(chemin, QStringLiteral("il est écrit en Windows-1252, qui "
                                                                          "ne peut pas enregistrer ces "
                                                                          "caractères : ") +
                                                               fn_ListeCaractères(fn_CaractèresIntenables(texte))));
    }
    // The mark only ever starts a file.
    if (*encodage == Encodage::Utf8AvecMarque && taille > 0) encodage = Encodage::Utf8;
    // The new lines end as the file's own do.
    const bool lf = lu && lu->lf && taille > 0;
    QByteArray octets = fn_Encode(lf ? QString(texte).replace(CRLF, QStringLiteral("\n")) : texte, *encodage);
    char dernier = '\n';
    if (taille > 0 && ::pread(fd, &dernier, 1, taille - 1) == 1 && dernier != '\n' && dernier != '\r')
        octets.prepend(lf ? "\n" : "\r\n");

    int code = fn_ÉcritTout(fd, octets.constData(), octets.size());
    if (code == 0) code = fn_Synchronise(fd);
    if (code != 0) {
        // Nothing of the new lines stays: a reader never sees half of one.
        if (::ftruncate(fd, taille) == 0) ::fsync(fd);
        ::close(fd);
        if (!existait) ::unlink(nom.constData());
        return échec(code);
    }
    if (::close(fd) != 0) return échec(errno);
    // A new file is only there for good once its folder records it: until then a power cut can take it
    // away, so a failure here is a failed write, and the file is taken away now rather than later.
    if (!existait)
        if (const int dossier = fn_SynchroniseDossier(nom)) {
            ::unlink(nom.constData());
            return échec(dossier);
        }
    // A file this program holds in memory as read stays known as it is now.
    if (fn_Empreinte(chemin)) {
        QFile f(chemin);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray contenu = f.readAll();
            if (f.error() == QFileDevice::NoError) Note_Octets(chemin, f.handle(), contenu);
        }
    }
    return true;
}

int fn_PrépareCopieDurable(const QString& source, const QString& cible, const QDateTime& date, QByteArray& provisoire) {
    const int entrée = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (entrée < 0) return errno;
    struct stat st {};
    const int état =
        ::fstat(entrée, &st) == 0 ? (S_ISREG(st.st_mode) ? 0 : (S_ISDIR(st.st_mode) ? EISDIR : EINVAL)) : errno;
    if (état != 0) {
        ::close(entrée);
        return état;
    }
    auto prépare = [&](int fd) { return ::fchmod(fd, (st.st_mode & 0777) | 0600) == 0 ? 0 : errno; };
    auto remplis = [&](int fd) {
        QByteArray morceau(1 << 18, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::read(entrée, morceau.data(), static_cast<size_t>(morceau.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) break;
            if (const int code = fn_ÉcritTout(fd, morceau.constData(), n)) return code;
        }
        // The time is part of the file that is synced: the copy arrives with its date or not at all.
        timespec temps[2] = {{0, UTIME_OMIT}, st.st_mtim};
        if (date.isValid()) {
            const qint64 ms = date.toMSecsSinceEpoch();
            const qint64 s = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
            temps[1] = {static_cast<time_t>(s), static_cast<long>((ms - s * 1000) * 1000000)};
        }
        return ::futimens(fd, temps) == 0 ? 0 : errno;
    };
    const int code = fn_ÉcritÀCôté(QFile::encodeName(cible), prépare, remplis, provisoire);
    ::close(entrée);
    if (code != 0) provisoire.clear();
    return code;
}

int fn_CopieDurable(const QString& source, const QString& cible, const QDateTime& date) {
    QByteArray provisoire;
    if (const int code = fn_PrépareCopieDurable(source, cible, date, provisoire)) return code;
    bool remplacé = false;
    return fn_MetÀSaPlace(provisoire, QFile::encodeName(cible), &remplacé);
}

// ---------------------------------------------------------------------------------------------
// Test seam

PanneÉcritureSimulée::PanneÉcritureSimulée(ÉtapeÉcriture étape, int code, qint64 octetsAcceptés) {
    g_Panne = Panne{étape, code, octetsAcceptés};
}

PanneÉcritureSimulée::~PanneÉcritureSimulée() { g_Panne.reset(); }

void Tue_ÀLÉtape(int étape) { g_ÉtapeFatale = étape; }

// ---------------------------------------------------------------------------------------------
// Files that go together

namespace {

const QString k_SuffixeGroupe = QStringLiteral(".ensemble~");
constexpr QByteArrayView k_EnTêteGroupe("QUINOLA ENSEMBLE 1");
constexpr QByteArrayView k_FinGroupe("FIN");

// "name.ext.XXXXXX~": a temporary file of this module (fn_CréeProvisoire) for a file with an
// extension; group records end otherwise.
// "<name>.<6 letters or digits>.quinola~": a name no organiser writes ("soiree.dat.ancien~" is theirs).
bool fn_NomProvisoire(const QString& nom) {
    static const QRegularExpression k_Motif(QStringLiteral("^[^.].*\\.[A-Za-z0-9]{6}\\.quinola~$"));
    return k_Motif.match(nom).hasMatch();
}

// The temporary file that the record names is one this module made beside its target.
bool fn_ProvisoireDe(const QString& provisoire, const QString& cible) {
    const QFileInfo p(provisoire), c(cible);
    return p.isAbsolute() && c.isAbsolute() && p.absolutePath() == c.absolutePath() && fn_NomProvisoire(p.fileName()) &&
           p.fileName().size() == c.fileName().size() + 7 + qsizetype(sizeof(k_MarqueProvisoire)) - 1 &&
           p.fileName().startsWith(c.fileName() + u'.');
}

void Efface_EtSynchronise(const QByteArray& nom) {
    if (::unlink(nom.constData()) == 0) fn_SynchroniseDossier(nom);
}

}  // namespace

bool fn_ÉcrisEnsemble(const QList<FichierDuGroupe>& fichiers, QString* erreur) {
    if (fichiers.isEmpty()) return true;
    // Every check first: the encodings, the changes made by other programs.
    for (const FichierDuGroupe& f : fichiers)
        if (const auto refus = fn_RefusLigneCoupée(f.chemin, f.lignes)) return fn_Échoue(erreur, *refus);
    // Once the first file is in place every other one must follow: a target that no file can replace
    // (a folder of that name) is refused before anything is written.
    for (const FichierDuGroupe& f : fichiers) {
        struct stat s {};
        const QByteArray cible = QFile::encodeName(fn_CibleDesLiens(f.chemin));
        if (::stat(cible.constData(), &s) == 0 && !S_ISREG(s.st_mode))
            return fn_Échoue(erreur, fn_MessageÉcritureImpossible(f.chemin, fn_CauseFrançaise(EISDIR), false));
    }
    QList<QByteArray> contenus;
    for (const FichierDuGroupe& f : fichiers) {
        auto octets = fn_OctetsPour(f.chemin, fn_TexteDesLignes(f.lignes), true, erreur);
        if (!octets) return false;
        contenus.append(std::move(*octets));
    }

    // The new files beside their targets.
    QList<Provisoire> provisoires;
    auto abandonne = [&] {
        for (const Provisoire& p : provisoires) ::unlink(p.nom.constData());
        return false;
    };
    int étape = 0;
    for (qsizetype i = 0; i < fichiers.size(); ++i) {
        auto p = fn_ÉcrisProvisoire(fichiers[i].chemin, contenus[i], erreur);
        if (!p) return abandonne();
        provisoires.append(std::move(*p));
        Point_Étape(++étape);
    }

    // The record of the pending group, itself written whole or not at all.
    const QString enregistrement = QFile::decodeName(provisoires.first().cible) + k_SuffixeGroupe;
    QByteArray texte = k_EnTêteGroupe.toByteArray() + '\n';
    for (const Provisoire& p : provisoires) texte += p.nom + '\t' + p.cible + '\n';
    texte += k_FinGroupe.toByteArray() + '\n';
    QString cause;
    if (!fn_Remplace(enregistrement, texte, &cause)) {
        fn_Échoue(erreur, QStringLiteral("Rien n'a été enregistré : ") + cause);
        return abandonne();
    }
    Point_Étape(++étape);

    for (qsizetype i = 0; i < fichiers.size(); ++i) {
        if (!fn_MetEnPlace(fichiers[i].chemin, provisoires[i], &cause, true)) {
            // Nothing replaced yet: the group is abandoned. Otherwise the record stays, and the next
            // start puts the remaining files in place.
            if (i == 0) {
                Efface_EtSynchronise(QFile::encodeName(enregistrement));
                fn_Échoue(erreur, QStringLiteral("Rien n'a été enregistré : ") + cause);
                return abandonne();
            }
            fn_Échoue(erreur, cause + CRLF +
                                  QStringLiteral("L'enregistrement sera achevé au prochain démarrage du programme."));
            return false;
        }
        Note_Écrit(fichiers[i].chemin, contenus[i]);
        Point_Étape(++étape);
    }
    Efface_EtSynchronise(QFile::encodeName(enregistrement));
    Point_Étape(++étape);
    return true;
}

void Achève_ÉcrituresInterrompues(const QStringList& dossiers) {
    for (const QString& dossier : dossiers) {
        const QStringList noms =
            QDir(dossier).entryList({QStringLiteral("*") + k_SuffixeGroupe}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& nom : noms) {
            const QString chemin = QDir(dossier).absoluteFilePath(nom);
            QFile f(chemin);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QList<QByteArray> lignes = f.readAll().split('\n');
            f.close();
            // Written whole by a rename: a record is complete, or it is not one of ours.
            const bool complet = lignes.size() >= 3 && lignes.first() == k_EnTêteGroupe &&
                                 lignes.value(lignes.size() - 2) == k_FinGroupe && lignes.last().isEmpty();
            if (complet)
                for (qsizetype i = 1; i < lignes.size() - 2; ++i) {
                    const QList<QByteArray> champs = lignes[i].split('\t');
                    if (champs.size() != 2) continue;
                    const QString provisoire = QFile::decodeName(champs[0]), cible = QFile::decodeName(champs[1]);
                    if (!fn_ProvisoireDe(provisoire, cible) || !QFileInfo(provisoire).isFile()) continue;
                    if (::rename(champs[0].constData(), champs[1].constData()) == 0) fn_SynchroniseDossier(champs[1]);
                }
            if (complet) Efface_EtSynchronise(QFile::encodeName(chemin));
        }
    }
}

void Range_Provisoires(const QStringList& dossiers, qint64 âgeMinimal) {
    const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-âgeMinimal);
    for (const QString& dossier : dossiers) {
        const QDir d(dossier);
        for (const QFileInfo& info :
             d.entryInfoList({QStringLiteral("*~")}, QDir::Files | QDir::Hidden | QDir::System)) {
            if (info.isSymLink() || !fn_NomProvisoire(info.fileName())) continue;
            if (info.lastModified().toUTC() > limite) continue;
            QFile::remove(info.absoluteFilePath());
        }
    }
}
