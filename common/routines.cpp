/*
 * Shuffles a range of numbers into one string, and reads and stores the association's label and
 * draw line in a key/value file. Storing works on a script in memory, which Écris_Clé changes one
 * key at a time and Sauve_Script then writes once.
 */
#include "common/routines.h"

#include "common/fichiers.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/script.h"
#include "common/texte.h"

QString fn_NombresMélangés(int haut, int bas) {
    const int n = haut - bas + 1;
    if (n <= 0) return {};
    QString texte;
    texte.reserve(2 * n);
    // The shuffle below moves pairs of characters, so each number must take exactly two: 7 becomes
    // "07", and the range has to stay within 0 to 99.
    for (int i = bas; i <= haut; ++i) texte += QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    Remue_Hasard();
    // Moving the k-th pair to the front, 10 x high times; draws beyond the count change nothing.
    QChar* d = texte.data();
    for (int passe = 0; passe < 10 * haut; ++passe) {
        const int k = fn_Entier(haut);
        // Pair 0 is already in front. With haut 20 and bas 11 there are 10 pairs, so a draw of 12
        // is skipped.
        if (k < n && k > 0) {
            const QChar a = d[2 * k], b = d[2 * k + 1];
            // Slides the pairs before the k-th one place back, over the pair saved in a and b.
            // With "010203" and k = 2, "0102" moves back and "03" goes in front: "030102".
            std::move_backward(d, d + 2 * k, d + 2 * k + 2);
            d[0] = a;
            d[1] = b;
        }
    }
    return texte;
}

QString fn_LibelléAssociation() {
    const QString libellé = fn_LisCléFichier(QStringLiteral("[NOM]"), fn_FichierAssociation());
    return libellé.isEmpty() ? k_LibelléParDéfaut : libellé;
}

bool Enregistre_Association(const QString& libellé, const QString& ligneTirage, QString* erreur, const Script* lu) {
    const QString fichier = fn_FichierAssociation();
    // The caller's text comes first, then the file, then a new script with the default label and
    // an empty draw line. An empty lu counts as none.
    Script script = lu && !lu->isEmpty() ? *lu
                    : fn_FichierExiste(fichier)
                        ? Fn_ChargeScript(fichier)
                        : QStringLiteral("[NOM]") + k_LibelléParDéfaut + CRLF + QStringLiteral("[LIBELLE]") + CRLF;
    // What the file's encoding can hold: a file read as UTF-8 takes every character.
    const Encodage encodage = fn_EncodageDuFichier(fichier);
    // An empty value leaves its key alone. The changes are made to a local copy, so a refusal of
    // either value drops both.
    if (!libellé.isEmpty() && !Écris_Clé(QStringLiteral("[NOM]"), script, libellé,
                                         QStringLiteral("Le nom de l'association"), erreur, encodage))
        return false;
    if (!ligneTirage.isEmpty() && !Écris_Clé(QStringLiteral("[LIBELLE]"), script, ligneTirage,
                                             QStringLiteral("La ligne de tirage"), erreur, encodage))
        return false;
    return Sauve_Script(fichier, script, erreur);
}

QString fn_Version() { return QStringLiteral(QUINOLA_VERSION); }

QString fn_TexteÀPropos() {
    return CRLF + CRLF + CRLF + QStringLiteral("Version ") + fn_Version() + CRLF +
           QStringLiteral("Quinola, le loto des associations - logiciel libre");
}
