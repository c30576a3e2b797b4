#include "presale/joueurs.h"

#include "cards/Carton.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/texte.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace {

constexpr int k_MaxCartesParLigne = 200;
// The longest owner line fn_clarifie makes: the key, then 200 numbers each behind one space.
constexpr qsizetype k_LongueurMaxVente = 5 + k_MaxCartesParLigne * 5;
// Far beyond any real owner file (10 000 cards at most), and small enough that a damaged file of any
// size loads in bounded memory.
constexpr qsizetype k_NbVentesMax = 50'000;
constexpr qsizetype k_CaractèresVentesMax = 4'000'000;
constexpr int k_DernièreCarte = 9999;
constexpr int k_LongueurClé = 5;
constexpr int k_LongueurNuméro = 4;

// Blank: nothing but spaces. A line of TABs is kept as read, like any other line.
bool fn_LigneVide(const QString& ligne) {
    return std::all_of(ligne.cbegin(), ligne.cend(), [](QChar c) { return c == u' '; });
}

// Where the player's key starts: the last five characters of the line, spaces typed after it by
// hand ignored. The line without its key ends there.
qsizetype fn_DébutClé(const QString& ligne) {
    qsizetype fin = ligne.size();
    while (fin > 0 && ligne[fin - 1] == u' ') --fin;
    return std::max<qsizetype>(0, fin - k_LongueurClé);
}

QString fn_CléDeLigne(const QString& ligne) {
    const qsizetype début = fn_DébutClé(ligne);
    qsizetype fin = ligne.size();
    while (fin > début && ligne[fin - 1] == u' ') --fin;
    return ligne.mid(début, fin - début);
}

// Leading decimal number of a text; 0 when it does not start with a digit. Saturates far above
// the last card number, so that any length of digits is harmless.
qint64 fn_Valeur(QStringView texte) {
    qint64 v = 0;
    for (QChar c : texte) {
        if (c < u'0' || c > u'9') break;
        v = std::min<qint64>(v * 10 + (c.unicode() - u'0'), 1'000'000'000);
    }
    return v;
}

// A card number typed alone: its four-digit form, or the token itself padded and cut to four.
QString fn_NuméroSaisi(QStringView jeton) {
    const qint64 v = fn_Valeur(jeton);
    if (v > 0 && v < k_DernièreCarte) return fn_NuméroQuatreChiffres(static_cast<int>(v));
    QString t = jeton.toString();
    if (t.size() < k_LongueurNuméro) t = QString(k_LongueurNuméro - t.size(), u'0') + t;
    return t.right(k_LongueurNuméro);
}

// The blanks that touch a dash are removed ("1145 - 1149" -> "1145-1149"), as repeated
// replacements of " -" and "- " would do.
QString fn_SansBlancsAutourDesTirets(const QString& texte) {
    QString sortie;
    sortie.reserve(texte.size());
    const qsizetype n = texte.size();
    qsizetype i = 0;
    while (i < n) {
        if (texte[i] != u' ') {
            sortie += texte[i++];
            continue;
        }
        qsizetype j = i;
        while (j < n && texte[j] == u' ') ++j;
        const bool aprèsTiret = i > 0 && texte[i - 1] == u'-';
        const bool avantTiret = j < n && texte[j] == u'-';
        if (!aprèsTiret && !avantTiret) sortie += texte.mid(i, j - i);
        i = j;
    }
    return sortie;
}

bool fn_Chiffre(QChar c) { return c >= u'0' && c <= u'9'; }

// Every run of four digits in an owner line: the texts a search for a card number can match. Only
// digits are indexed, so the index holds at most the 10 000 texts "0000" to "9999" whatever the
// lines hold; other texts are searched in the lines themselves.
template <typename F>
void Pour_ChaqueFenêtre(const QString& ligne, F&& f) {
    const qsizetype n = ligne.size();
    qsizetype chiffres = 0;  // length of the run of digits ending at i
    for (qsizetype i = 0; i < n; ++i) {
        chiffres = fn_Chiffre(ligne[i]) ? chiffres + 1 : 0;
        if (chiffres >= k_LongueurNuméro) f(ligne.mid(i + 1 - k_LongueurNuméro, k_LongueurNuméro));
    }
}

bool fn_NuméroIndexé(QStringView numéro) {
    return numéro.size() == k_LongueurNuméro && std::all_of(numéro.begin(), numéro.end(), fn_Chiffre);
}

// An owner line holds at most 200 card numbers: what follows the 200th is dropped. True when the
// line was cut.
bool Borne_Vente(QString& ligne) {
    int jetons = 0;
    bool dansJeton = false;
    for (qsizetype i = k_LongueurClé; i < ligne.size(); ++i) {
        const bool espace = ligne[i] == u' ';
        if (!espace && !dansJeton && ++jetons > k_MaxCartesParLigne) {
            ligne.truncate(i);
            while (ligne.endsWith(u' ')) ligne.chop(1);
            return true;
        }
        dansJeton = !espace;
    }
    return false;
}

// The card numbers of an owner line: the tokens after its key.
int fn_NbJetons(const QString& ligne) {
    return static_cast<int>(QStringView(ligne)
                                .mid(std::min<qsizetype>(ligne.size(), k_LongueurClé))
                                .split(u' ', Qt::SkipEmptyParts)
                                .size());
}

void Insère_SiAbsent(QHash<QString, QString>& index, const QString& clé, const QString& ligne) {
    if (!index.contains(clé)) index.insert(clé, ligne);
}

}  // namespace

QString fn_FichierJoueurs() { return G_CheminJoueurs + QStringLiteral("fichier_joueurs.txt"); }

Joueur fn_LisJoueur(const QString& ligne) {
    const QStringList champs = ligne.split(u'\t');
    Joueur j;
    j.nom = champs.value(0);
    j.rue = champs.value(1);
    j.cp = champs.value(2);
    j.ville = champs.value(3);
    if (champs.size() >= 5) {
        // The key: the last five characters of what follows the fourth TAB, spaces after it ignored,
        // as the lookups and the removal see it.
        qsizetype tab = -1;
        for (int k = 0; k < 4; ++k) tab = ligne.indexOf(u'\t', tab + 1);
        j.clé = fn_CléDeLigne(ligne.mid(tab + 1));
    }
    return j;
}

QString fn_ErreurJoueur(const Joueur& joueur) {
    const std::pair<const char*, const QString*> champs[] = {
        {"Le nom", &joueur.nom}, {"La rue", &joueur.rue}, {"Le code postal", &joueur.cp}, {"La ville", &joueur.ville}};
    for (const auto& [nom, valeur] : champs) {
        const QString erreur = fn_ErreurValeurSurUneLigne(QString::fromUtf8(nom), *valeur, true);
        if (!erreur.isEmpty()) return erreur;
    }
    return {};
}

QString fn_LigneJoueur(const Joueur& joueur) {
    // A TAB or a line break inside a field would shift the fields or split the record.
    auto champ = [](QString t) {
        for (QChar& c : t)
            if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
        return t;
    };
    return champ(joueur.nom) + u'\t' + champ(joueur.rue) + u'\t' + champ(joueur.cp) + u'\t' + champ(joueur.ville) +
           u'\t' + champ(joueur.clé);
}

Vente fn_LisVente(const QString& ligne) {
    Vente v;
    v.clé = ligne.left(k_LongueurClé);
    v.cartes = ligne.mid(k_LongueurClé + 1).split(u' ', Qt::SkipEmptyParts);
    return v;
}

// ---------------------------------------------------------------------------------------------
// Sorted lists

Registre::Registre() : m_Collation(QLocale()) { m_Collation.setCaseSensitivity(Qt::CaseInsensitive); }

qsizetype Registre::fn_PlaceTriée(const QStringList& liste, const QString& ligne) const {
    // After the lines that compare equal, so that equal lines keep the order in which they came.
    const auto it = std::upper_bound(liste.cbegin(), liste.cend(), ligne, [this](const QString& a, const QString& b) {
        return m_Collation.compare(a, b) < 0;
    });
    return it - liste.cbegin();
}

QStringList Registre::fn_Triées(const QStringList& lignes) const {
    QStringList gardées;
    gardées.reserve(lignes.size());
    for (const QString& l : lignes)
        if (!fn_LigneVide(l)) gardées.append(l);
    // The same order as inserting the lines one by one at their sorted place, in file order.
    std::vector<QCollatorSortKey> clés;
    const bool parClés = m_Collation.locale().language() != QLocale::C;  // C sort keys ignore the case setting
    if (parClés) {
        clés.reserve(gardées.size());
        for (const QString& l : gardées) clés.push_back(m_Collation.sortKey(l));
    }
    std::vector<qsizetype> ordre(gardées.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [&](qsizetype a, qsizetype b) {
        return parClés ? clés[a].compare(clés[b]) < 0 : m_Collation.compare(gardées[a], gardées[b]) < 0;
    });
    QStringList triées;
    triées.reserve(gardées.size());
    for (qsizetype i : ordre) triées.append(gardées[i]);
    return triées;
}

std::optional<QStringList> Registre::fn_Charge(const QString& chemin) {
    m_ErreurLecture.clear();
    m_Avertissement.clear();
    if (!QFileInfo::exists(chemin)) return std::nullopt;
    auto lignes = fn_LisLignes(chemin);
    if (!lignes) {
        m_ErreurLecture = QStringLiteral("Le fichier %1 n'a pas pu être lu.").arg(chemin);
        return std::nullopt;
    }
    return fn_Triées(*lignes);
}

std::optional<QStringList> Registre::fn_ChargeVentes(const QString& chemin) {
    m_ErreurLecture.clear();
    m_Avertissement.clear();
    if (!QFileInfo::exists(chemin)) return std::nullopt;
    // Read piece by piece with bounded lines: a damaged file (one line of megabytes, a file of
    // anything) loads in time and memory that stay bounded.
    auto lu = fn_LisLignesBornées(chemin, k_LongueurMaxVente, k_NbVentesMax, k_CaractèresVentesMax);
    if (!lu) {
        m_ErreurLecture = QStringLiteral("Le fichier %1 n'a pas pu être lu.").arg(chemin);
        return std::nullopt;
    }
    // Two limits can cut a line: its length in characters, as read, then its number of cards. A line
    // cut at the length of 200 numbers that holds 200 of them was cut by their number.
    bool coupéeNuméros = false, coupéeCaractères = false;
    for (QString& l : lu->lignes) {
        if (Borne_Vente(l))
            coupéeNuméros = true;
        else if (lu->ligneCoupée && l.size() == k_LongueurMaxVente)
            (fn_NbJetons(l) >= k_MaxCartesParLigne ? coupéeNuméros : coupéeCaractères) = true;
    }
    if (coupéeCaractères)
        m_Avertissement = QStringLiteral(
                              "Le fichier %1 est endommagé : une ligne trop longue a été coupée après ses %2 "
                              "premiers caractères.")
                              .arg(chemin, QStringLiteral("%1\u00A0%2")
                                               .arg(k_LongueurMaxVente / 1000)
                                               .arg(k_LongueurMaxVente % 1000, 3, 10, QLatin1Char('0')));
    if (coupéeNuméros)
        m_Avertissement += (m_Avertissement.isEmpty() ? QString() : QStringLiteral(" ")) +
                           QStringLiteral(
                               "Le fichier %1 est endommagé : une ligne trop longue a été coupée après ses 200 "
                               "premiers numéros de cartes.")
                               .arg(chemin);
    if (lu->finIgnorée)
        m_Avertissement +=
            (m_Avertissement.isEmpty() ? QString() : QStringLiteral(" ")) +
            QStringLiteral("Le fichier %1 est endommagé : il est bien trop long, seul son début a été lu.").arg(chemin);
    return fn_Triées(lu->lignes);
}

// ---------------------------------------------------------------------------------------------
// Indexes

void Registre::Indexe_Joueurs() {
    m_JoueurParClé.clear();
    m_JoueurParClé.reserve(m_Joueurs.size());
    for (const QString& l : m_Joueurs) Insère_SiAbsent(m_JoueurParClé, fn_CléDeLigne(l), l);
}

void Registre::Indexe_Propriétaires() {
    m_VenteParNuméro.clear();
    m_AutreVenteParNuméro.clear();
    for (const QString& l : m_Propriétaires)
        Pour_ChaqueFenêtre(l, [&](const QString& f) {
            const auto première = m_VenteParNuméro.constFind(f);
            if (première == m_VenteParNuméro.cend())
                m_VenteParNuméro.insert(f, l);
            else if (première->left(k_LongueurClé) != l.left(k_LongueurClé))
                Insère_SiAbsent(m_AutreVenteParNuméro, f, l);
        });
}

// ---------------------------------------------------------------------------------------------
// Files

void Registre::charge_joueurs() {
    if (auto lignes = fn_Charge(fn_FichierJoueurs())) {
        m_Joueurs = std::move(*lignes);
        Indexe_Joueurs();
    }
}

bool Registre::Sauve_Joueurs(QString* erreur) const { return fn_Sauve(fn_FichierJoueurs(), m_Joueurs, erreur); }

void Registre::charge_cartes(const QString& fichierCartons) {
    if (auto lignes = fn_ChargeVentes(fn_FichierPropriétaires(fichierCartons))) {
        m_Propriétaires = std::move(*lignes);
        Indexe_Propriétaires();
    }
}

bool Registre::Sauve_Cartes(const QString& fichierCartons, QString* erreur) const {
    return fn_Sauve(fn_FichierPropriétaires(fichierCartons), m_Propriétaires, erreur);
}

bool Registre::fn_Sauve(const QString& chemin, const QStringList& lignes, QString* erreur) {
    // Refuses a line that holds a line break and a protected file, asks before writing over a change
    // made by another program, and leaves the old file whole when the new one cannot be written.
    return fn_RéécrisEnregistrements(chemin, lignes, erreur);
}

// ---------------------------------------------------------------------------------------------
// Changes

void Registre::Ajoute_Joueur(const QString& ligne) {
    if (fn_LigneVide(ligne)) return;
    m_Joueurs.insert(fn_PlaceTriée(m_Joueurs, ligne), ligne);
    const QString clé = fn_CléDeLigne(ligne);
    auto it = m_JoueurParClé.find(clé);
    if (it == m_JoueurParClé.end())
        m_JoueurParClé.insert(clé, ligne);
    else if (m_Collation.compare(it.value(), ligne) > 0)
        it.value() = ligne;  // the new line stands before the one indexed so far
}

void Registre::Ajoute_Vente(const QString& ligne) {
    if (fn_LigneVide(ligne)) return;
    m_Propriétaires.insert(fn_PlaceTriée(m_Propriétaires, ligne), ligne);
    Pour_ChaqueFenêtre(ligne, [&](const QString& f) {
        auto it = m_VenteParNuméro.find(f);
        if (it == m_VenteParNuméro.end())
            m_VenteParNuméro.insert(f, ligne);
        else if (it.value() != ligne && m_Collation.compare(it.value(), ligne) > 0)
            it.value() = ligne;
    });
}

void Registre::Supprime_SiExiste(const QString& clé) {
    for (qsizetype i = 0; i < m_Joueurs.size(); ++i) {
        if (fn_CléDeLigne(m_Joueurs[i]) != clé) continue;
        m_Joueurs.removeAt(i);
        // No line above i has this key: the next one from i on becomes the first.
        m_JoueurParClé.remove(clé);
        for (qsizetype k = i; k < m_Joueurs.size(); ++k)
            if (fn_CléDeLigne(m_Joueurs[k]) == clé) {
                m_JoueurParClé.insert(clé, m_Joueurs[k]);
                break;
            }
        return;
    }
}

void Registre::SupprimeCarte_SiExiste(const QString& clé) {
    if (clé.isEmpty()) return;  // an empty key would name the first line of the list
    for (qsizetype i = 0; i < m_Propriétaires.size(); ++i) {
        if (!m_Propriétaires[i].startsWith(clé, Qt::CaseInsensitive)) continue;
        m_Propriétaires.removeAt(i);
        Indexe_Propriétaires();
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Keys and card lists

QString Registre::fn_définisClé() const {
    Remue_Hasard();
    QString clé(k_LongueurClé, u'A');
    do {
        for (QChar& c : clé) c = QChar(u'A' + fn_Entier(26));
    } while (m_JoueurParClé.contains(clé));
    return clé;
}

QString Registre::fn_MessageTronqué() {
    return QStringLiteral(
        "Un joueur ne peut normalement pas acheter plus de 200 cartes (seules les 200 premières vont être "
        "pris en compte). Si c'est néanmoins le cas, créez plusieurs identités pour ce joueur, en ajoutant "
        "par exemple un chiffre à la fin de son nom.");
}

Registre::Clarifié Registre::fn_clarifie(const QString& saisi, const QString& clé) const {
    QString texte = saisi;
    // A line break or a TAB must never enter the owner line.
    for (QChar& c : texte)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    texte = fn_SansBlancsAutourDesTirets(texte);

    Clarifié r;
    QStringList numéros;
    auto ajoute = [&](QString n) {
        if (numéros.size() == k_MaxCartesParLigne) {
            r.tronqué = true;
            return false;
        }
        numéros.append(std::move(n));
        return true;
    };
    for (const QStringView jeton : QStringView(texte).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype tiret = jeton.indexOf(u'-');
        if (tiret < 0) {
            if (!ajoute(fn_NuméroSaisi(jeton))) break;
            continue;
        }
        // A range: the leading numbers of both sides, in ascending order, cut at the last card.
        const qint64 a = std::min<qint64>(fn_Valeur(jeton.left(tiret)), k_DernièreCarte);
        const qint64 b = std::min<qint64>(fn_Valeur(jeton.mid(tiret + 1)), k_DernièreCarte);
        bool suite = true;
        for (qint64 v = std::min(a, b); v <= std::max(a, b) && suite; ++v)
            suite = ajoute(fn_NuméroQuatreChiffres(static_cast<int>(v)));
        if (!suite) break;
    }
    r.ligne = clé + u' ' + numéros.join(u' ');
    return r;
}

// ---------------------------------------------------------------------------------------------
// Lookups

QString Registre::fn_RendsNom(const QString& clé) const {
    const auto it = m_JoueurParClé.constFind(clé);
    if (it == m_JoueurParClé.cend()) return {};
    const QString& ligne = it.value();
    const qsizetype tab = ligne.indexOf(u'\t');
    return tab < 0 ? ligne : ligne.left(tab);
}

QString Registre::fn_rendsNomLong(const QString& clé) const {
    const auto it = m_JoueurParClé.constFind(clé);
    if (it == m_JoueurParClé.cend()) return {};
    return it.value().left(fn_DébutClé(it.value()));
}

QString Registre::fn_CléPropriétaire(QStringView numéro) const {
    const QString* ligne = nullptr;
    if (fn_NuméroIndexé(numéro)) {
        const auto it = m_VenteParNuméro.constFind(numéro.toString());
        if (it != m_VenteParNuméro.cend()) ligne = &it.value();
    } else {
        // Not four digits: the plain search from the top of the list.
        for (const QString& l : m_Propriétaires)
            if (l.contains(numéro)) {
                ligne = &l;
                break;
            }
    }
    return ligne ? ligne->left(k_LongueurClé) : QString();
}

QString Registre::fn_AutreCléPropriétaire(const QString& numéro, const QString& clé) const {
    const QString première = fn_CléPropriétaire(numéro);
    if (première != clé) return première;  // null when the card is nobody's
    if (!fn_NuméroIndexé(numéro)) return {};
    const auto it = m_AutreVenteParNuméro.constFind(numéro);
    return it == m_AutreVenteParNuméro.cend() ? QString() : it->left(k_LongueurClé);
}

QString Registre::fn_AssocieNom(QStringView numéro) const {
    const QString clé = fn_CléPropriétaire(numéro);
    if (clé.isNull()) return {};
    return u'(' + fn_RendsNom(clé) + QStringLiteral(") ");
}

QString Registre::fn_NomLongSansClé(const QString& clé) const {
    QString nom = fn_rendsNomLong(clé);
    if (nom.endsWith(u'\t')) nom.chop(1);
    return nom;
}

QStringList Registre::fn_TriéesCommeLesListes(const QStringList& lignes) const { return fn_Triées(lignes); }
