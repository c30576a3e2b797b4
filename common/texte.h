#pragma once
// Every data file of the program is Windows-1252 text with CR LF line ends. This module is the one
// place that reads and writes them. A file written whole goes through a temporary file beside it,
// which is synced to the disk before it takes the old file's place, so that a crash or a full disk
// never leaves half a file behind, and a save is only reported done once its bytes are on the disk.
//
// Readers take what organisers' editors write: a leading UTF-8 byte order mark is dropped, and a
// file that is valid UTF-8 and holds non-ASCII bytes is read as UTF-8 (a Windows-1252 text with
// accents is practically never valid UTF-8); anything else is read as Windows-1252.
//
// The module remembers each file it read or wrote (size, time, digest of its bytes, encoding), so that
// a file is written back in the encoding it was read in, with its byte order mark if it had one, and
// so that a file changed meanwhile by another program (an editor, a second copy on a network share)
// is not overwritten without the organiser's consent. Files this program makes are Windows-1252,
// unless they hold characters Windows-1252 cannot hold: those are written in UTF-8 with its mark. No
// character is ever written as another one.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

inline const QString CRLF = QStringLiteral("\r\n");

QString fn_DécodeAnsi(const QByteArray& octets);
// Bytes for the low-level users (keys, digests): a character Windows-1252 cannot hold becomes "?".
// Files are written through the writers below, which never do that.
QByteArray fn_EncodeAnsi(const QString& texte);

enum class Encodage { Ansi, Utf8, Utf8AvecMarque };
// The encoding the readers see in a file's bytes (a mark followed by text that is not UTF-8 is read,
// and so written back, as Windows-1252).
Encodage fn_EncodageDesOctets(QByteArrayView octets);
QByteArray fn_Encode(const QString& texte, Encodage encodage);
// The encoding the next write of the file will use for a text that Windows-1252 can hold: the one it
// was last read or written in by this program (plain ASCII reads as Windows-1252), else Windows-1252.
Encodage fn_EncodageDuFichier(const QString& chemin);
// True when another program changed the file since this program last read or wrote it.
bool fn_ModifiéAilleurs(const QString& chemin);
// True when the file may receive the text: its encoding can hold every character.
bool fn_FichierPeutTenir(const QString& chemin, const QString& texte);
// The text of a file's bytes: byte order mark dropped, UTF-8 when valid and not plain ASCII, else
// Windows-1252.
QString fn_DécodeFichier(QByteArrayView octets);

// The file's bytes as they are on the disk; empty when it cannot be opened or read to its end.
std::optional<QByteArray> fn_LisOctets(const QString& chemin);
// Lines of a text file, split at CR LF, LF or a lone CR; a final line break adds no empty line.
// Empty when the file cannot be opened or read.
std::optional<QStringList> fn_LisLignes(const QString& chemin);
// The whole file decoded, unchanged.
std::optional<QString> fn_LisTexte(const QString& chemin);
QStringList fn_DécoupeLignes(const QString& texte);

// Lines of a file that may be damaged, read in constant memory: a line longer than `longueurMax`
// characters is cut to it, and no more than `nbLignesMax` lines and `caractèresMax` characters in all
// are kept. The file is read piece by piece, so its size does not matter.
struct LectureBornée {
    QStringList lignes;
    bool ligneCoupée = false;  // at least one line was longer than the limit
    bool finIgnorée = false;  // the limits on lines or characters were reached before the end
};
std::optional<LectureBornée> fn_LisLignesBornées(const QString& chemin, qsizetype longueurMax, qsizetype nbLignesMax,
                                                 qsizetype caractèresMax);

// Writes the text unchanged (no line break added), replacing the file only once it is complete and
// synced to the disk; a path that is a link replaces the file it leads to. On failure the old file is
// untouched and *erreur holds a French explanation.
bool fn_ÉcrisTexte(const QString& chemin, const QString& texte, QString* erreur = nullptr);
// The same for bytes written as they are (a copy of a file).
bool fn_ÉcrisOctets(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);
// fn_ÉcrisTexte for a file held in memory and written back whole: when another program changed it
// since this program last read or wrote it, the organiser is asked (message port) whether to write
// over those changes; "Non" leaves the file as the other program left it, and *erreur says to reload.
bool fn_RéécrisTexte(const QString& chemin, const QString& texte, QString* erreur = nullptr);
// The same for files of one record per line (see fn_ÉcrisEnregistrements).
bool fn_RéécrisEnregistrements(const QString& chemin, const QStringList& lignes, QString* erreur = nullptr);
// Copies the file `source` in the place of `cible` as the writes above do (beside it, synced, renamed,
// folder synced). The copy has the source's permissions (set-id bits left out, always readable and
// writable by its owner) and the modification time `date`, the source's own when `date` is invalid.
// `cible` itself is replaced, a link included, never what a link leads to. 0, or the system's error
// (errno); the old file is untouched unless only the final sync of the folder failed.
int fn_CopieDurable(const QString& source, const QString& cible, const QDateTime& date = {});
// The first half of fn_CopieDurable, for copies that must all arrive or none: the copy is written and
// synced beside `cible` under a temporary name (`provisoire`, "name.XXXXXX~"), not yet in its place.
// The caller renames it over `cible` and syncs the folder, or removes it. 0, or the system's error
// (then nothing is left beside `cible`).
int fn_PrépareCopieDurable(const QString& source, const QString& cible, const QDateTime& date, QByteArray& provisoire);
// Writes each line followed by CR LF.
bool fn_ÉcrisLignes(const QString& chemin, const QStringList& lignes, QString* erreur = nullptr);
// fn_ÉcrisLignes for files of one record per line: a line that holds a line break, which would split
// its record in two, is refused and nothing is written.
bool fn_ÉcrisEnregistrements(const QString& chemin, const QStringList& lignes, QString* erreur = nullptr);
// Files that go together (a buyer's player line and the owner line of the cards bought): each new
// file is written and synced beside its target, then a record of the pending group is written, then
// every file takes its target's place and the record goes. A program killed before the record left
// the old files; killed after it, the next start completes the group (Achève_ÉcrituresInterrompues).
// Every check (encoding, a file changed by another program, a protected file) is made before the
// first file is replaced: on failure nothing has changed and *erreur says why.
struct FichierDuGroupe {
    QString chemin;
    QStringList lignes;  // each written followed by CR LF
};
bool fn_ÉcrisEnsemble(const QList<FichierDuGroupe>& fichiers, QString* erreur = nullptr);
// At start: each group record left in the folders by a killed program is completed (its new files take
// their places) and removed.
void Achève_ÉcrituresInterrompues(const QStringList& dossiers);
// At start: the temporary files this module makes beside the files it writes ("name.ext.XXXXXX~"),
// left there by a killed program, are removed from the folders once older than `âgeMinimal` seconds.
// No other file is touched.
void Range_Provisoires(const QStringList& dossiers, qint64 âgeMinimal = 5 * 60);

// Opens, appends each line followed by CR LF, syncs, closes. Used for logs that grow during a game.
// A failed or short write is undone (the file is cut back to its old length), so that no half line
// is left behind; a file whose last line had no line break gets one before the new lines.
bool fn_AjouteLignes(const QString& chemin, const QStringList& lignes, QString* erreur = nullptr);

// French text shown when a file cannot be written: "L'ancien fichier est conservé." is added when a
// file of that name exists (the 2-argument form looks), never for a file that was being created.
QString fn_MessageÉcritureImpossible(const QString& chemin, const QString& cause);
QString fn_MessageÉcritureImpossible(const QString& chemin, const QString& cause, bool ancienConservé);
// French text shown when lines could not be added to a file.
QString fn_MessageAjoutImpossible(const QString& chemin, const QString& cause);
// The cause of a system error (errno) in French: "le disque est plein", "accès refusé", ...
QString fn_CauseFrançaise(int code);

// Characters of the text that Windows-1252 cannot hold (each once, in order).
QString fn_CaractèresIntenables(const QString& texte);
// Empty when the text can be written as one value of a line-based file; otherwise the French reason:
// a line break (always), a TAB (when `tabulationInterdite`, where the format separates fields by
// TABs), or characters that the file's encoding cannot hold (Windows-1252 unless told).
// `nom` names the value in the message.
QString fn_ErreurValeurSurUneLigne(const QString& nom, const QString& texte, bool tabulationInterdite,
                                   Encodage encodage = Encodage::Ansi);
// A pasted text for a one-line box: every line break and TAB turned into a space.
QString fn_SurUneLigne(QString texte);
// What a message quotes of a file's content: on one line, at most `longueur` characters, "…" when cut.
QString fn_Extrait(QStringView texte, qsizetype longueur = 40);

// For tests: makes every following write of this module fail at one step, as the system would,
// until the object is destroyed. At the step Écriture, the first `octetsAcceptés` bytes really reach
// the file before the failure (a short write). SynchronisationDossier fails only the sync of the folder
// that records a new or renamed file.
enum class ÉtapeÉcriture { Ouverture, Écriture, Synchronisation, Renommage, SynchronisationDossier };
class PanneÉcritureSimulée {
public:
    PanneÉcritureSimulée(ÉtapeÉcriture étape, int code, qint64 octetsAcceptés = 0);
    ~PanneÉcritureSimulée();
    PanneÉcritureSimulée(const PanneÉcritureSimulée&) = delete;
    PanneÉcritureSimulée& operator=(const PanneÉcritureSimulée&) = delete;
};
// For tests: the process kills itself (SIGKILL, as kill -9 does) when a group write reaches that step,
// 1 to k_ÉtapesEnsemble (0: never). Steps: 1 first new file synced, 2 second new file synced, 3 record
// in place, 4 first file replaced, 5 second file replaced, 6 record removed.
inline constexpr int k_ÉtapesEnsemble = 6;
void Tue_ÀLÉtape(int étape);
