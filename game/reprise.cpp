/*
 * Keeps a game in progress resumable across a stop of the console. The settings and remaining
 * sequence go to a state file of key lines, while the draws themselves are read back from the
 * game's history. At opening, the newest state file is checked against its history and against the
 * card file's signature, and the result says whether the game can be taken up again. Replay then
 * feeds the history's events one by one to a Partie, so its lists and ranks are rebuilt by the
 * ordinary draw code. Otherwise the game is closed: its history gets an end line and its state
 * file is removed.
 */
#include "game/reprise.h"

#include "cards/Carton.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/script.h"
#include "common/texte.h"
#include "game/historique.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

// Written by fn_TexteÉtat and looked up by fn_LisTexteÉtat: changing one of these texts makes the
// states already saved unreadable.
const QString k_Fichier = QStringLiteral("[FICHIER]");
const QString k_Signature = QStringLiteral("[SIGNATURE]");
const QString k_Dernière = QStringLiteral("[DERNIERE]");
const QString k_Mode = QStringLiteral("[MODE]");
const QString k_ExAequo = QStringLiteral("[EXAEQUO]");
const QString k_Suite = QStringLiteral("[SUITE]");
const QString k_Jaune = QStringLiteral("[JAUNE]");
const QString k_Essayés = QStringLiteral("[ESSAYES]");
const QString k_NbTirages = QStringLiteral("[NB_TIRAGES]");

// Beginnings or middles of history lines. fn_LisHistorique cuts the lines by the length of these
// texts, so their spaces count as much as their words.
const QString k_Début = QStringLiteral("Tirage commencé le : ");
const QString k_Fin = QStringLiteral("Tirage terminé le : ");
const QString k_Tiré = QStringLiteral(" -> n°");
const QString k_Annulation = QStringLiteral("Annulation -> n°");
const QString k_CartonNoté = QStringLiteral("      Carton n°");

// No separator is put between the numbers: {5, 42} gives "0542", and the fixed width of two is
// what lets fn_LisNombres cut them apart again.
QString fn_Nombres(const std::vector<int>& nombres) {
    QString t;
    for (int n : nombres) t += fn_DeuxChiffres(n);
    return t;
}

// Accepts ASCII digits only, so no sign or space gets through to toInt. An empty text passes too;
// callers for which that matters test the size themselves.
bool fn_QueDesChiffres(QStringView t) {
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Two-digit numbers 1..90, each at most once; none when the text is anything else.
std::optional<std::vector<int>> fn_LisNombres(QStringView t) {
    // An even size guarantees two characters at every step of the loop. An empty text gives an
    // empty list, not a refusal: it is the normal value when no number is left or none was tried.
    // "0542" gives 5 and 42; "0505", "0091" and "054" are refused.
    if (t.size() % 2 != 0 || !fn_QueDesChiffres(t)) return std::nullopt;
    std::array<bool, 91> vu{};
    std::vector<int> nombres;
    for (qsizetype p = 0; p < t.size(); p += 2) {
        const int n = t.mid(p, 2).toInt();
        if (n < 1 || n > 90 || vu[static_cast<std::size_t>(n)]) return std::nullopt;
        vu[static_cast<std::size_t>(n)] = true;
        nombres.push_back(n);
    }
    return nombres;
}

// A number of exactly two digits, 1..90; 0 otherwise.
int fn_Boule(QStringView t) {
    // The size is tested first because toInt alone would take "7" or "007" for ball 7. Since 0 is
    // no ball, it can serve as the failure value.
    if (t.size() != 2 || !fn_QueDesChiffres(t)) return 0;
    const int n = t.toInt();
    return n >= 1 && n <= 90 ? n : 0;
}

}  // namespace

// The state file has the history's name with another extension, which ties the two together with
// no index. The way back through fn_NomHistoriqueDeÉtat gives the same name only if the history's
// name ends in ".txt".
QString fn_NomÉtat(const QString& nomHistorique) {
    const QString base =
        nomHistorique.endsWith(QStringLiteral(".txt")) ? nomHistorique.chopped(4) : QString(nomHistorique);
    return base + k_ExtensionÉtat;
}

// The name must end with the state extension: its length is cut off without a check.
// fn_ExamineReprise gets its names from a filter on that extension.
QString fn_NomHistoriqueDeÉtat(const QString& nomÉtat) {
    return nomÉtat.chopped(k_ExtensionÉtat.size()) + QStringLiteral(".txt");
}

// Size in bytes, a dash, then the SHA-256 in hexadecimal. Signatures are compared as plain text,
// so any change of this form would make every saved game look as if its card file had been
// modified.
QString fn_SignatureOctets(const QByteArray& octets) {
    return QString::number(octets.size()) + u'-' +
           QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex());
}

std::optional<QString> fn_SignatureFichier(const QString& chemin) {
    const auto octets = fn_LisOctets(chemin);
    if (!octets) return std::nullopt;
    return fn_SignatureOctets(*octets);
}

// ---------------------------------------------------------------- the state file

ÉtatPartie fn_ÉtatDe(const Partie& partie, const QString& fichierCartons, const QString& signature,
                     const QString& dernière) {
    ÉtatPartie é;
    é.fichierCartons = fichierCartons;
    é.signature = signature;
    é.dernière = dernière;
    é.ordinateur = partie.fn_TirageOrdinateur();
    é.éviteExAequo = partie.fn_ÉviteExAequo();
    é.suite = partie.fn_SuiteTirage();
    é.nbTirages = partie.Nb_Tirages();
    // Going upwards lists the tried numbers in ascending order, each once, as fn_LisNombres
    // demands on reading. A negative entry in the table marks a number tried by the pre-draw and
    // put back, not a drawn one.
    for (int n = 1; n <= 90; ++n) {
        if (partie.fn_Teinte(n) == Teinte::Jaune) é.jaune = n;
        if (partie.Numéros_Tirés()[static_cast<std::size_t>(n)] < 0) é.essayés.push_back(n);
    }
    return é;
}

QString fn_TexteÉtat(const ÉtatPartie& é) {
    QString t;
    auto ligne = [&](const QString& clé, const QString& valeur) { t += clé + fn_SurUneLigne(valeur) + CRLF; };
    // Only digits before the file name, which comes last: whatever its name holds, no key of the lines
    // above can be found in it first.
    ligne(k_Signature, é.signature);
    // Stored as a plain number, so leading zeros typed by the operator are not kept.
    ligne(k_Dernière, QString::number(fn_ValeurNumérique(é.dernière)));
    ligne(k_Mode, é.ordinateur ? QStringLiteral("1") : QStringLiteral("0"));
    ligne(k_ExAequo, é.éviteExAequo ? QStringLiteral("1") : QStringLiteral("0"));
    ligne(k_Suite, é.suite);
    // 0 stands for no yellow number and is written "00", which the reader accepts as a case of its
    // own.
    ligne(k_Jaune, fn_DeuxChiffres(é.jaune));
    ligne(k_Essayés, fn_Nombres(é.essayés));
    ligne(k_NbTirages, QString::number(é.nbTirages));
    ligne(k_Fichier, é.fichierCartons);
    return t;
}

std::optional<ÉtatPartie> fn_LisTexteÉtat(const QString& texte, QString* raison) {
    // Line ends are made uniform and one is added at the end, so the value of the last key is
    // closed by CR LF like the others.
    const Script script = fn_DécoupeLignes(texte).join(CRLF) + CRLF;
    auto refuse = [&](const QString& clé) -> std::optional<ÉtatPartie> {
        if (raison) *raison = QStringLiteral("la clé %1 du fichier d'état manque ou n'est pas valable").arg(clé);
        return std::nullopt;
    };
    // Presence is tested apart from the values, because an empty [SUITE] is valid once all the
    // numbers are drawn and must not be confused with a missing key.
    for (const QString* clé : {&k_Fichier, &k_Signature, &k_Dernière, &k_Mode, &k_ExAequo, &k_Suite, &k_Jaune})
        if (!script.contains(*clé)) return refuse(*clé);
    ÉtatPartie é;
    é.fichierCartons = fn_LisClé(k_Fichier, script);
    // The card file is looked for in the cards folder only.
    if (é.fichierCartons.isEmpty() || !fn_NomDeFichierSimple(é.fichierCartons) ||
        é.fichierCartons == QStringLiteral("..") || é.fichierCartons == QStringLiteral("."))
        return refuse(k_Fichier);
    é.signature = fn_LisClé(k_Signature, script);
    if (é.signature.isEmpty()) return refuse(k_Signature);
    é.dernière = fn_LisClé(k_Dernière, script);
    const QString mode = fn_LisClé(k_Mode, script), exAequo = fn_LisClé(k_ExAequo, script);
    if (mode != QStringLiteral("0") && mode != QStringLiteral("1")) return refuse(k_Mode);
    if (exAequo != QStringLiteral("0") && exAequo != QStringLiteral("1")) return refuse(k_ExAequo);
    é.ordinateur = mode == QStringLiteral("1");
    é.éviteExAequo = exAequo == QStringLiteral("1");
    é.suite = fn_LisClé(k_Suite, script);
    // The list serves only as a check; the text itself is kept, since Partie takes its sequence in
    // that form.
    if (!fn_LisNombres(é.suite)) return refuse(k_Suite);
    const QString jaune = fn_LisClé(k_Jaune, script);
    // fn_Boule gives 0 for "00" and for a bad text alike, so the next test looks at the text
    // again: "07" gives 7, "00" gives no yellow number, "7" and "91" are refused.
    é.jaune = jaune == QStringLiteral("00") ? 0 : fn_Boule(jaune);
    if (é.jaune == 0 && jaune != QStringLiteral("00")) return refuse(k_Jaune);
    const auto essayés = fn_LisNombres(fn_LisClé(k_Essayés, script));
    if (!essayés) return refuse(k_Essayés);
    é.essayés = *essayés;
    const QString nb = fn_LisClé(k_NbTirages, script);
    // Four digits at most keep toInt far from overflow. The count may exceed 90, because by hand a
    // number can be cancelled and marked again, and each mark counts.
    if (nb.isEmpty() || nb.size() > 4 || !fn_QueDesChiffres(nb)) return refuse(k_NbTirages);
    é.nbTirages = nb.toInt();
    return é;
}

bool Sauve_État(const QString& nomHistorique, const ÉtatPartie& état, QString* erreur) {
    // To be called after the event has gone into the history: fn_ÉtatConcorde accepts a history
    // one draw ahead of the state, but refuses a state ahead of its history.
    return fn_ÉcrisTexte(G_CheminHistoriques + fn_NomÉtat(nomHistorique), fn_TexteÉtat(état), erreur);
}

// ---------------------------------------------------------------- the history

std::optional<HistoriqueLu> fn_LisHistorique(const QString& texte, bool ordinateur, QString* raison) {
    auto refuse = [&](const QString& pourquoi) -> std::optional<HistoriqueLu> {
        if (raison) *raison = pourquoi;
        return std::nullopt;
    };
    // Every line of the history ends with CR LF: anything else is a line cut off while it was written.
    if (texte.isEmpty()) return refuse(QStringLiteral("l'historique est vide"));
    HistoriqueLu h;
    QStringView entières = texte;
    if (!texte.endsWith(CRLF)) {
        const qsizetype fin = texte.lastIndexOf(CRLF);
        if (fin < 0) return refuse(QStringLiteral("la ligne de début de l'historique est incomplète"));
        // The cut keeps the last complete CR LF and drops what follows. The file itself is not
        // touched here; Retire_LigneCoupée does that.
        entières = entières.left(fin + CRLF.size());
        h.ligneCoupée = true;
    }
    const QStringList lignes = fn_DécoupeLignes(entières.toString());
    if (lignes.isEmpty() || !lignes.front().startsWith(k_Début))
        return refuse(QStringLiteral("la ligne de début de l'historique manque"));
    h.début = lignes.front().mid(k_Début.size());
    // Numbers drawn at this point of the reading, not since the start: a cancellation frees its
    // number, which may then be drawn again.
    std::array<bool, 91> tiré{};
    auto ligneFausse = [&](qsizetype i) {
        return refuse(QStringLiteral("la ligne %1 de l'historique n'est pas valable (« %2 »)")
                          .arg(i + 1)
                          .arg(lignes[i].left(60)));
    };
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QString& l = lignes[i];
        if (l.startsWith(k_Fin)) {
            h.terminé = true;
            break;
        }
        if (l.startsWith(k_CartonNoté)) continue;  // a recorded card changes nothing of the draw
        if (l.startsWith(k_Annulation)) {
            const int n = fn_Boule(QStringView(l).mid(k_Annulation.size()));
            // A cancellation is valid only in a game by hand and for a number still drawn. It
            // lowers the count, so after "05 -> n°12" is cancelled the next draw line begins with
            // 05 again.
            if (ordinateur || n == 0 || !tiré[static_cast<std::size_t>(n)]) return ligneFausse(i);
            tiré[static_cast<std::size_t>(n)] = false;
            --h.nbTirés;
            h.événements.push_back({true, n});
            continue;
        }
        // "NN -> n°XX": NN is the count of numbers drawn with this one.
        if (l.size() != 2 + k_Tiré.size() + 2 || QStringView(l).mid(2, k_Tiré.size()) != k_Tiré) return ligneFausse(i);
        // With 4 numbers drawn, the line must begin with "05". A lost or doubled line therefore
        // shows up as a break in the count, and the history is refused rather than replayed
        // wrongly.
        const QStringView compte = QStringView(l).left(2);
        const int n = fn_Boule(QStringView(l).right(2));
        if (!fn_QueDesChiffres(compte) || compte.toInt() != h.nbTirés + 1 || n == 0 ||
            tiré[static_cast<std::size_t>(n)])
            return ligneFausse(i);
        tiré[static_cast<std::size_t>(n)] = true;
        ++h.nbTirés;
        h.événements.push_back({false, n});
    }
    return h;
}

bool fn_ÉtatConcorde(const ÉtatPartie& état, const HistoriqueLu& historique) {
    // Draws are counted without deducting cancellations, unlike nbTirés. Drawing 12 and 40,
    // cancelling 40, then drawing 7 makes 3 draws but 2 numbers drawn; the state must then say 3,
    // or 2 if its last save is missing.
    const auto tirages = std::count_if(historique.événements.cbegin(), historique.événements.cend(),
                                       [](const ÉvénementHistorique& e) { return !e.annulation; });
    // Each event is written to the history before the state is saved: the history may be one draw ahead of
    // the state (stopped between the two), never behind it. A line cut off was not followed by its state.
    if (historique.ligneCoupée) return tirages == état.nbTirages;
    return tirages == état.nbTirages || tirages == état.nbTirages + 1;
}

bool Retire_LigneCoupée(const QString& chemin, QString* erreur) {
    const auto octets = fn_LisOctets(chemin);
    if (!octets) {
        if (erreur) *erreur = QStringLiteral("Le fichier ") + chemin + QStringLiteral(" ne peut pas être lu.");
        return false;
    }
    if (octets->endsWith("\r\n")) return true;
    const qsizetype fin = octets->lastIndexOf("\r\n");
    // Works on bytes, so the kept lines are not re-encoded. In "A\r\nBC" the last CR LF is at 1
    // and the first 3 bytes stay; with no CR LF at all the file becomes empty.
    return fn_ÉcrisOctets(chemin, octets->left(fin < 0 ? 0 : fin + 2), erreur);
}

void Clôs_PartieInterrompue(const QString& nomHistorique) {
    const QString chemin = G_CheminHistoriques + nomHistorique;
    // Only an existing, readable history is closed, so that no new one is started just to hold an
    // end line.
    if (const auto octets = fn_LisOctets(chemin); octets && QFileInfo(chemin).isFile()) {
        Historique historique;
        historique.Règle_Nom(nomHistorique);
        // A line cut off keeps its bytes; the end line comes after it, on a line of its own.
        if (!octets->isEmpty() && !octets->endsWith("\r\n")) historique.Ajoute(QString());
        historique.Termine();
    }
    // Removed last: if the console stops before this, the end line is already in the history and
    // fn_ExamineReprise ignores the leftover state. It is removed even when the history could not
    // be read, or the same message would return at each opening.
    Efface_SiExiste(G_CheminHistoriques + fn_NomÉtat(nomHistorique));
}

// ---------------------------------------------------------------- at the console's opening

Reprise fn_ExamineReprise() {
    Reprise r;
    QFileInfoList états = QDir(G_CheminHistoriques).entryInfoList({QStringLiteral("*") + k_ExtensionÉtat}, QDir::Files);
    if (états.isEmpty()) return r;
    // Newest first, since only the first is examined. Equal times are settled by name, so the
    // choice does not depend on the order in which the folder is listed.
    std::sort(états.begin(), états.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName() > b.fileName();
    });
    const QFileInfo& dernier = états.front();
    r.nomHistorique = fn_NomHistoriqueDeÉtat(dernier.fileName());
    // The history's name is set before any refusal, so the caller still knows which game is meant
    // when it cannot be resumed.
    auto impossible = [&](const QString& raison) {
        r.cas = Reprise::Cas::Impossible;
        r.raison = raison;
        return r;
    };
    const auto texteÉtat = fn_LisTexte(dernier.filePath());
    if (!texteÉtat)
        return impossible(QStringLiteral("le fichier d'état %1 ne peut pas être lu").arg(dernier.filePath()));
    const QString cheminHistorique = G_CheminHistoriques + r.nomHistorique;
    const auto texteHistorique = fn_LisTexte(cheminHistorique);
    if (!texteHistorique)
        return impossible(QStringLiteral("l'historique %1 est introuvable ou illisible").arg(cheminHistorique));
    // A game whose history is closed is over, whatever its state file says.
    const QStringList lignes = fn_DécoupeLignes(*texteHistorique);
    // Tested before the state is parsed: a damaged state file left by a finished game then raises
    // no message.
    if (std::any_of(lignes.cbegin(), lignes.cend(), [](const QString& l) { return l.startsWith(k_Fin); })) return r;
    QString raison;
    const auto état = fn_LisTexteÉtat(*texteÉtat, &raison);
    if (!état) return impossible(raison + QStringLiteral(" (") + dernier.filePath() + u')');
    r.état = *état;
    // The mode comes from the state because the history does not tell it, and it decides whether
    // cancellation lines are acceptable.
    const auto historique = fn_LisHistorique(*texteHistorique, état->ordinateur, &raison);
    if (!historique) return impossible(raison + QStringLiteral(" (") + cheminHistorique + u')');
    if (!fn_ÉtatConcorde(*état, *historique))
        return impossible((historique->ligneCoupée
                               ? QStringLiteral("la dernière ligne de l'historique est incomplète et le fichier d'état "
                                                "ne concorde pas avec les lignes qui la précèdent (")
                               : QStringLiteral("le fichier d'état ne concorde pas avec l'historique (")) +
                          cheminHistorique + u')');
    r.historique = *historique;
    const QString cheminCartons = G_CheminCartons + état->fichierCartons;
    // The same numbers on other cards would give other full rows and winners, so the file must be
    // identical to the byte, not merely present.
    const auto octets = fn_LisOctets(cheminCartons);
    if (!octets || !QFileInfo(cheminCartons).isFile())
        return impossible(QStringLiteral("le fichier de cartes %1 n'existe plus").arg(cheminCartons));
    if (fn_SignatureOctets(*octets) != état->signature)
        return impossible(
            QStringLiteral("le fichier de cartes %1 a été modifié depuis le début de la partie").arg(cheminCartons));
    r.cas = Reprise::Cas::Possible;
    return r;
}

QString fn_QuestionReprise(const Reprise& r) {
    return QStringLiteral("Une partie a été interrompue :") + CRLF + QStringLiteral("fichier de cartes : ") +
           r.état.fichierCartons + CRLF + QStringLiteral("commencée le : ") + r.historique.début + CRLF +
           QStringLiteral("numéros tirés : ") + QString::number(r.historique.nbTirés) + CRLF + CRLF +
           QStringLiteral("Voulez-vous reprendre la partie où elle s'est arrêtée ?") + CRLF +
           QStringLiteral("(Non : cette partie est close dans son historique et une nouvelle partie commence.)");
}

QString fn_MessageRepriseImpossible(const Reprise& r) {
    // The reason is put in the middle of a sentence and the full stop is added here, so the
    // reasons above end without one.
    return QStringLiteral("Une partie a été interrompue, mais elle ne peut pas être reprise :") + CRLF + r.raison +
           u'.' + CRLF + CRLF +
           QStringLiteral(
               "Une nouvelle partie va commencer. Aucun fichier de cartes ni historique n'a été "
               "effacé.");
}

// ---------------------------------------------------------------- replay

SuiteActualisation Rejoue_Partie(Partie& partie, const ÉtatPartie& état, const HistoriqueLu& historique) {
    // The game must have its cards loaded and an empty draw, since replay adds to what is there.
    // The history is detached meanwhile and must be attached again before either return, or later
    // draws would go unrecorded.
    Historique* const journal = partie.historique;
    partie.historique = nullptr;  // the lines are in the history already
    SuiteActualisation suite;
    if (état.ordinateur) {
        // In computer mode the history holds draws only: each is drawn again as the next of the sequence.
        partie.Règle_ÉviteExAequo(false);
        // Avoiding ties is off during this loop because the pre-draw could put another number in
        // front. With a sequence of one number, Tirage can only draw the recorded one.
        for (const ÉvénementHistorique& e : historique.événements) {
            partie.Règle_Tirage(true, fn_DeuxChiffres(e.numéro));
            // Each result replaces the one before, so the console hears of the last event only and
            // does not announce earlier full cards again.
            suite = partie.Tirage().suite;
        }
    } else {
        partie.Mode_Manuel();
        // Button 2 cancels and 1 marks, as the operator's clicks did. The cancellation question is
        // answered yes at once, since it was already settled during the game.
        for (const ÉvénementHistorique& e : historique.événements)
            suite = partie.pointe_cellule(e.numéro, e.annulation ? 2 : 1, [] { return true; }).suite;
    }
    partie.Rétablis_Essais(état.essayés);
    // A click that only put out the most recent number is in no history line. It is put out again
    // unless a draw or mark came after the state was saved.
    if (état.jaune == 0 && état.nbTirages == partie.Nb_Tirages()) partie.Éteins_Jaune();
    partie.historique = journal;
    if (!état.ordinateur) {
        partie.Règle_Tirage(false, état.suite);  // unused by hand, kept as it was
        return suite;
    }
    // The numbers still to draw: the saved order, less what the history says was drawn (the last draw
    // may have reached the history and not the state), and any number left out put at the end.
    const auto& tirés = partie.Numéros_Tirés();
    QString reste;
    std::array<bool, 91> dans{};
    for (qsizetype p = 0; p + 1 < état.suite.size(); p += 2) {
        const int n = état.suite.mid(p, 2).toInt();
        // Only a positive entry means drawn; a tried number is negative and stays in the sequence.
        // If the state holds "124007" and the history already has 12, "4007" is kept, in its
        // order.
        if (n < 1 || n > 90 || dans[static_cast<std::size_t>(n)] || tirés[static_cast<std::size_t>(n)] > 0) continue;
        dans[static_cast<std::size_t>(n)] = true;
        reste += fn_DeuxChiffres(n);
    }
    // After this, the drawn numbers and the sequence together cover 1 to 90, each once, so the
    // game can go on to its last ball.
    for (int n = 1; n <= 90; ++n)
        if (!dans[static_cast<std::size_t>(n)] && tirés[static_cast<std::size_t>(n)] <= 0) reste += fn_DeuxChiffres(n);
    // Has to come after the replay, which overwrote the sequence with one number at a time.
    partie.Règle_Tirage(true, reste);
    partie.Règle_ÉviteExAequo(état.éviteExAequo);
    return suite;
}
