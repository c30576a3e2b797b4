/*
 * Turns the bytes of a delimited text file into players added to a `Registre`, and words the
 * refusals. Data goes from bytes to text, then to records cut at the separators ticked or
 * detected, then to players through a `Correspondance`. A record keeps the number of the line it
 * starts on, so that a refusal can point back into the file. The rows of the field list carry
 * their field number in their first two characters, which is how a row is turned back into a
 * field. The list of places to look for a file stands apart from this path.
 */
#include "presale/import.h"

#include "common/texte.h"
#include "presale/prevente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

bool fn_FinDeLigne(QChar c) { return c == u'\r' || c == u'\n'; }

// Reads one record from `début`. In line mode a line break ends the record even inside quotes (used
// again when a quote opened in a line is never closed before the end of the file).
struct Lecture {
    Enregistrement enr;
    qsizetype suite = 0;  // where the next record starts
    // Set when the reading stopped inside quotes: at the end of the text or, in line mode, at a
    // line break.
    bool guillemetOuvert = false;
    // Lines of the file that the record covers, more than 1 when a quoted field holds line breaks.
    int lignesLues = 1;
};

// Goes through the text one character at a time; while `guillemets` is set, separators count as
// plain text. With `début` inside the text at least one character is consumed, so a loop that
// restarts from `suite` always ends.
Lecture fn_LisEnregistrement(const QString& texte, qsizetype début, const Séparateurs& s, bool modeLigne) {
    auto estSéparateur = [&](QChar c) {
        return (s.tabulation && c == u'\t') || (s.virgule && c == u',') || (s.pointVirgule && c == u';');
    };
    Lecture r;
    const qsizetype n = texte.size();
    qsizetype i = début;
    QString champ;
    // `débutChamp` holds until the first character of a field, a blank included, so `a"b` gives
    // ab. After a closing quote the field goes on: `"a;b"c` gives a;bc.
    bool débutChamp = true, guillemets = false;
    bool commenceParSéparateur = false, finitParSéparateur = false;
    int nbSéparateurs = 0;
    QStringList& champs = r.enr.champs;

    auto passeFinDeLigne = [&] {
        // CR LF is one line break; taken as two, it would yield an extra empty record after each
        // line and shift the line numbers.
        if (texte[i] == u'\r' && i + 1 < n && texte[i + 1] == u'\n') ++i;
        ++i;
    };
    if (i < n && fn_FinDeLigne(texte[i])) {
        r.enr.vide = true;
        passeFinDeLigne();
        r.suite = i;
        return r;
    }
    while (i < n) {
        const QChar c = texte[i];
        if (guillemets) {
            if (c == u'"') {
                if (i + 1 < n && texte[i + 1] == u'"') {
                    champ += u'"';
                    i += 2;
                } else {
                    guillemets = false;
                    ++i;
                }
                continue;
            }
            if (fn_FinDeLigne(c)) {
                if (modeLigne) break;
                // A line break inside a cell: a player field holds a single line.
                passeFinDeLigne();
                ++r.lignesLues;
                // Several breaks in a row, or a break after a space, leave a single space.
                if (!champ.endsWith(u' ')) champ += u' ';
                continue;
            }
            champ += c;
            ++i;
            continue;
        }
        if (fn_FinDeLigne(c)) break;
        // Cleared before the separator test, so that it ends up true only if the record's last
        // character is a separator outside quotes.
        finitParSéparateur = false;
        if (estSéparateur(c)) {
            if (i == début) commenceParSéparateur = true;
            ++nbSéparateurs;
            finitParSéparateur = true;
            champs.append(champ);
            champ.clear();
            débutChamp = true;
        } else if (c == u'"') {
            // A quote opens a quoted field only at its start; anywhere else it is dropped.
            if (débutChamp) guillemets = true;
            débutChamp = false;
        } else {
            champ += c;
            débutChamp = false;
        }
        ++i;
    }
    r.guillemetOuvert = guillemets;
    champs.append(champ);
    if (commenceParSéparateur) champs.removeFirst();
    // With ";", the line ";Nom;Rue;" is cut into four fields, the first and last empty, and leaves
    // Nom and Rue. A line of one lone ";" has two empty fields; the first is gone already and the
    // second is kept, so the record still has a field.
    if (finitParSéparateur && !(commenceParSéparateur && nbSéparateurs == 1) && !champs.isEmpty()) champs.removeLast();
    if (champs.size() > k_MaxChamps) champs.resize(k_MaxChamps);
    if (i < n) passeFinDeLigne();
    r.suite = i;
    return r;
}

// A player line separates its fields with TABs, so a TAB left inside a field (possible when the
// separator is ";" or ",") would shift the fields after it.
QString fn_SansSéparateurs(QString t) {
    for (QChar& c : t)
        if (c == u'\t' || fn_FinDeLigne(c)) c = u' ';
    return t;
}

}  // namespace

QString fn_DécodeImport(const QByteArray& octets) {
    if (octets.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(octets.mid(3));
    if (octets.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE)(octets.mid(2));
    if (octets.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE)(octets.mid(2));
    // Stateless makes a sequence cut short at the end of the bytes an error instead of being held
    // for a next call. A Windows-1252 text ending in a lone é (byte E9) thus goes on to the ANSI
    // decoding.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8(octets);
    if (!utf8.hasError()) return texte;
    return fn_DécodeAnsi(octets);
}

std::optional<QString> fn_LisFichierImport(const QString& chemin) {
    if (QFileInfo(chemin).isDir()) return std::nullopt;
    const auto octets = fn_LisOctets(chemin);
    if (!octets) return std::nullopt;
    return fn_DécodeImport(*octets);
}

Séparateurs fn_DétecteSéparateurs(const QString& texte) {
    constexpr int k_LignesLues = 5;
    qsizetype tabulations = 0, pointsVirgules = 0, virgules = 0;
    int lignes = 0;
    bool guillemets = false, vide = true;
    for (qsizetype i = 0; i < texte.size() && lignes < k_LignesLues; ++i) {
        const QChar c = texte[i];
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == u'"') guillemets = !guillemets;
        if (guillemets) continue;
        if (c == u'\n' || c == u'\r') {
            // Only lines with something other than spaces count towards the five; the LF of a CR
            // LF finds `vide` already true and is not counted again.
            if (!vide) ++lignes;
            vide = true;
            continue;
        }
        if (c != u' ') vide = false;
        if (c == u'\t')
            ++tabulations;
        else if (c == u';')
            ++pointsVirgules;
        else if (c == u',')
            ++virgules;
    }
    Séparateurs s;
    // A single TAB outweighs any number of commas. Without one, 2 ";" against 3 "," selects the
    // comma.
    if (tabulations > 0 || (pointsVirgules == 0 && virgules == 0)) return s;
    s.tabulation = false;
    if (pointsVirgules >= virgules)
        s.pointVirgule = true;
    else
        s.virgule = true;
    return s;
}

QList<Enregistrement> fn_Enregistrements(const QString& texte, const Séparateurs& séparateurs) {
    QList<Enregistrement> liste;
    qsizetype i = 0;
    int ligne = 1;
    while (i < texte.size()) {
        Lecture l = fn_LisEnregistrement(texte, i, séparateurs, false);
        // An unclosed quote has swallowed the rest of the file, so the record is read again and
        // ends at its own line; the following lines become records of their own. If only one line
        // was read, a second reading would change nothing.
        if (l.guillemetOuvert && l.lignesLues > 1) l = fn_LisEnregistrement(texte, i, séparateurs, true);
        l.enr.ligne = ligne;
        ligne += l.lignesLues;
        liste.append(std::move(l.enr));
        i = l.suite;
    }
    return liste;
}

// Numbers are padded to two digits because `fn_ChampDeLigne` reads exactly two characters;
// `k_MaxChamps` keeps them within that width.
QStringList fn_LignesChamps(const QStringList& champs) {
    QStringList rangées;
    for (qsizetype k = 0; k < champs.size(); ++k)
        rangées.append(QStringLiteral("%1 ").arg(k + 1, 2, 10, QLatin1Char('0')) + champs[k]);
    while (rangées.size() < 5) rangées.append(k_Vide);
    return rangées;
}

int fn_ChampDeLigne(const QString& rangée) {
    if (rangée == k_Vide) return 0;
    bool ok = false;
    // "07 Ville" gives 7; a row that does not start with a number from 1 to 99 gives 0, meaning no
    // field.
    const int n = rangée.left(2).toInt(&ok);
    return ok && n >= 1 && n <= k_MaxChamps ? n : 0;
}

// Each record passes the blank, duplicate and encoding tests in that order and is reported under
// the first one it fails. Only a record that passes them all changes `registre`.
RésultatImport fn_ImporteJoueurs(Registre& registre, const QList<Enregistrement>& enregistrements, bool sansPremière,
                                 const Correspondance& correspondance) {
    // The names already known: what stands before the first TAB of each player line.
    QSet<QString> noms;
    noms.reserve(registre.fn_Joueurs().size() + enregistrements.size());
    for (const QString& l : registre.fn_Joueurs()) noms.insert(l.section(u'\t', 0, 0));

    // The encoding of the player file as it stands decides which characters can be kept, so it is
    // looked up once, before the records.
    const Encodage encodage = fn_EncodageDuFichier(fn_FichierJoueurs());
    RésultatImport r;
    for (qsizetype k = sansPremière ? 1 : 0; k < enregistrements.size(); ++k) {
        const Enregistrement& e = enregistrements[k];
        if (e.vide) continue;
        if (std::all_of(e.champs.cbegin(), e.champs.cend(),
                        [](const QString& c) { return fn_SansSéparateurs(c).trimmed().isEmpty(); })) {
            r.lignesSansContenu.append(e.ligne);
            continue;
        }
        // `i` counts from 1. Field 0, a field not taken and a field beyond the record's last all
        // give an empty text: with the default mapping, a record of two fields fills name and
        // street only.
        auto champ = [&](int i, bool pris) {
            if (!pris || i < 1 || i > e.champs.size()) return QString();
            return fn_SansSéparateurs(e.champs[i - 1]).trimmed();
        };
        Joueur j;
        j.nom = champ(correspondance.champ[0], true);
        // The comparison is exact, so names that differ only in case are different players.
        if (noms.contains(j.nom)) {
            r.déjàPrésents.append(j.nom);
            continue;
        }
        j.rue = champ(correspondance.champ[1], correspondance.rue);
        j.cp = champ(correspondance.champ[2], correspondance.codePostal);
        j.ville = champ(correspondance.champ[3], correspondance.ville);
        if (encodage == Encodage::Ansi && !fn_HorsAnsi(j.nom + j.rue + j.cp + j.ville).isEmpty()) {
            r.illisibles.append(j.nom + QStringLiteral(" (ligne %1)").arg(e.ligne));
            continue;
        }
        j.clé = registre.fn_définisClé();
        registre.Ajoute_Joueur(fn_LigneJoueur(j));
        // Makes a second record of the same name in this file a duplicate too.
        noms.insert(j.nom);
        ++r.ajoutés;
    }
    return r;
}

QString fn_TexteRefus(const RésultatImport& résultat) {
    QString texte;
    auto bloc = [&](const QString& titre, const QStringList& noms) {
        // An empty list adds not even its title, which keeps the whole text empty when there is
        // nothing to report.
        if (noms.isEmpty()) return;
        if (!texte.isEmpty()) texte += CRLF;
        texte += titre + CRLF + CRLF;
        for (const QString& n : noms) texte += CRLF + n;
        texte += CRLF;
    };
    bloc(QStringLiteral("Membres refusés car déjà présents :"), résultat.déjàPrésents);
    bloc(QStringLiteral("Membres refusés car leur nom ou leur adresse contient des caractères que le fichier des "
                        "joueurs ne peut pas enregistrer :"),
         résultat.illisibles);
    QStringList lignes;
    for (const int l : résultat.lignesSansContenu) lignes.append(QStringLiteral("ligne %1").arg(l));
    bloc(QStringLiteral("Lignes ignorées car elles ne contiennent que des séparateurs (lignes vides d'un tableur) :"),
         lignes);
    return texte;
}

QList<Lecteur> fn_Lecteurs() {
    // Kernel and memory file systems hold no file of the organiser.
    static const QSet<QByteArray> k_Virtuels = {
        "proc",       "sysfs",  "devtmpfs",    "devpts",         "tmpfs",    "cgroup",    "cgroup2",
        "securityfs", "pstore", "debugfs",     "tracefs",        "mqueue",   "hugetlbfs", "configfs",
        "fusectl",    "bpf",    "autofs",      "binfmt_misc",    "efivarfs", "squashfs",  "nsfs",
        "rpc_pipefs", "ramfs",  "fuse.portal", "fuse.gvfsd-fuse"};
    QList<Lecteur> lecteurs;
    if (QDir::home().exists())
        lecteurs.append({QStringLiteral("Dossier personnel (") + QDir::homePath() + u')', QDir::homePath()});
    // The home folder is listed first even when it lies on one of these volumes.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || k_Virtuels.contains(v.fileSystemType())) continue;
        const QString racine = v.rootPath();
        if (!QFileInfo(racine).isDir()) continue;  // a single file mounted in place
        QString libellé = racine;
        // The volume's name is added only when it tells more than the path, as in "/media/cle
        // [PHOTOS]".
        if (!v.name().isEmpty() && v.name() != racine) libellé += QStringLiteral(" [") + v.name() + u']';
        lecteurs.append({libellé, racine});
    }
    return lecteurs;
}
