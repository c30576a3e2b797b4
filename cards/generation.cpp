#include "cards/generation.h"

#include "cards/lecture.h"
#include "common/hasard.h"
#include "common/texte.h"

#include <algorithm>
#include <utility>

void Mélange_Uniforme(int* valeurs, int n) {
    for (int i = n - 1; i > 0; --i) std::swap(valeurs[i], valeurs[fn_Entier(i + 1)]);
}

QString fn_Mélange(QString texte) {
    Remue_Hasard();
    const int longueur = static_cast<int>(texte.size());
    QChar* d = texte.data();
    for (int i = 0; i < longueur; ++i) {
        const int p = fn_Entier(longueur);
        const QChar c = d[p];
        std::move_backward(d, d + p, d + p + 1);
        d[0] = c;
    }
    return texte;
}

void Trie_Croissant(Cases& cases) {
    // Same result as exchanging every later smaller number into place, position after position: the
    // numbers end in ascending order over the non-empty cells, the empty cells stay where they are.
    int nombres[k_NbCases];
    int n = 0;
    for (int v : cases)
        if (v != 0) nombres[n++] = v;
    std::sort(nombres, nombres + n);
    int i = 0;
    for (int& v : cases)
        if (v != 0) v = nombres[i++];
}

void définis_cases(Cases& marques) {
    for (;;) {
        bool drapeau[10][4] = {};  // [column 1..9][row 1..3]
        int lignes[3] = {1, 2, 3};
        Mélange_Uniforme(lignes, 3);
        const int r1 = lignes[0], r2 = lignes[1], r3 = lignes[2];
        int colonnes[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        Mélange_Uniforme(colonnes, 9);
        for (int i = 0; i < 5; ++i) drapeau[colonnes[i]][r1] = true;
        Mélange_Uniforme(colonnes, 9);
        for (int i = 0; i < 5; ++i) drapeau[colonnes[i]][r2] = true;

        // A column left empty by the first two rows must take the third; a column holding one
        // number may take a second one.
        int forcées = 0;
        int candidats[9];
        int nbCandidats = 0;
        for (int c = 1; c <= 9; ++c) {
            const int compte = drapeau[c][r1] + drapeau[c][r2];
            if (compte == 0) {
                drapeau[c][r3] = true;
                ++forcées;
            } else if (compte == 1) {
                candidats[nbCandidats++] = c;
            }
        }
        if (nbCandidats == 0) continue;  // the first two rows used the same five columns
        Mélange_Uniforme(candidats, nbCandidats);
        for (int i = 0; i < 5 - forcées; ++i) drapeau[candidats[i]][r3] = true;

        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 3; ++r)
                marques[static_cast<std::size_t>(fn_IndiceCase(r, c) - 1)] = drapeau[c][r] ? -1 : 0;
        return;
    }
}

void tire_nombres(Cases& cases, bool croissant) {
    for (int c = 1; c <= 9; ++c) {
        const int bas = fn_PremierDeColonne(c);
        const int n = fn_DernierDeColonne(c) - bas + 1;
        int série[11];
        for (int i = 0; i < n; ++i) série[i] = bas + i;
        // The marked cells of the column take the first numbers of the column's range in random order.
        int pris = 0;
        for (int r = 1; r <= 3; ++r) {
            int& cellule = cases[static_cast<std::size_t>(fn_IndiceCase(r, c) - 1)];
            if (cellule == 0) continue;
            std::swap(série[pris], série[pris + fn_Entier(n - pris)]);
            cellule = série[pris++];
        }
    }
    if (croissant) Trie_Croissant(cases);
}

bool Signatures::fn_Contient(const QString& signature) const {
    // Every signature that begins with `signature` sorts at or after it, the first of them first.
    const auto it = m_Signatures.lower_bound(signature);
    return it != m_Signatures.end() && it->startsWith(signature);
}

void Charge_Signatures(const QStringList& lignes, Signatures& signatures) {
    for (const QString& ligne : lignes)
        if (!fn_LigneBlanche(ligne)) signatures.Ajoute(fn_SignatureLigne(ligne));
}

Génération fn_GénèreCartons(int premier, int dernier, bool croissant, Signatures& existantes,
                            const Avancement& avancement) {
    Génération résultat;
    if (dernier >= premier) résultat.lignes.reserve(dernier - premier + 1);
    Remue_Hasard();
    Carton carton;
    for (int numéro = premier; numéro <= dernier; ++numéro) {
        if (avancement) avancement(numéro);
        carton.numéro = numéro;
        QString signature;
        for (;;) {
            définis_cases(carton.cases);
            tire_nombres(carton.cases, croissant);
            signature = fn_Signature(carton);
            if (!existantes.fn_Contient(signature)) break;
            ++résultat.doublons;
        }
        résultat.lignes.append(fn_LigneCarton(carton));
        existantes.Ajoute(signature);
    }
    return résultat;
}

QString fn_TexteDéroulement(int numéro, const QString& texteFin) {
    return (numéro == 0 ? QString() : QString::number(numéro)) + u'/' + texteFin;
}

QString fn_NomAvecExtension(const QString& nom) {
    const QString n = nom.trimmed();
    return n.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive) ? n : n + QStringLiteral(".dat");
}

QString fn_MessageHorsPlage(int premier, int dernier) {
    return QStringLiteral("Les numéros de cartes doivent rester entre 0 et 9999 : la plage demandée irait de %1 à %2.")
               .arg(premier)
               .arg(dernier) +
           CRLF + QStringLiteral("Aucune carte n'a été générée et le fichier n'a pas été modifié.");
}
