#include "cards/Carton.h"

#include "common/texte.h"

int Carton::fn_NbNombres() const {
    int n = 0;
    for (int c : cases) n += c != 0;
    return n;
}

int fn_ValeurNumérique(QStringView champ) {
    qsizetype i = 0;
    while (i < champ.size() && champ[i] == u' ') ++i;
    // A long run of typed digits stays far above any card number instead of overflowing.
    constexpr int k_Plafond = 1'000'000'000;
    int v = 0;
    for (; i < champ.size() && champ[i] >= u'0' && champ[i] <= u'9'; ++i)
        v = v >= k_Plafond / 10 ? k_Plafond : v * 10 + (champ[i].unicode() - u'0');
    return v;
}

std::optional<Carton> fn_LisLigneCarton(QStringView ligne) {
    if (ligne.size() < 5) return std::nullopt;
    Carton carton;
    carton.numéro = fn_ValeurNumérique(ligne.left(4));
    for (int k = 1; k <= k_NbCases; ++k) carton.Règle_Case(k, fn_ValeurNumérique(fn_TexteCase(ligne, k)));
    return carton;
}

QStringView fn_TexteCase(QStringView ligne, int k) {
    const qsizetype début = 3 * k + 2;  // characters 3k + 3 and 3k + 4, counted from 1
    if (début >= ligne.size()) return {};
    return ligne.mid(début, 2);
}

QString fn_NuméroQuatreChiffres(int numéro) { return QStringLiteral("%1").arg(numéro, 4, 10, QLatin1Char('0')); }

QString fn_LigneCarton(const Carton& carton) {
    QString ligne;
    ligne.reserve(k_LongueurLigne);
    ligne += fn_NuméroQuatreChiffres(carton.numéro);
    for (int n : carton.cases) {
        ligne += u' ';
        ligne += QChar(u'0' + n / 10 % 10);
        ligne += QChar(u'0' + n % 10);
    }
    return ligne;
}

QString fn_Signature(const Carton& carton) {
    QString s;
    s.reserve(30);
    for (int n : carton.cases)
        if (n != 0) {
            s += QChar(u'0' + n / 10 % 10);
            s += QChar(u'0' + n % 10);
        }
    return s;
}

QString fn_SignatureLigne(QStringView ligne) {
    QString s = ligne.mid(4).toString();
    s.remove(QStringLiteral("00"));
    s.remove(u' ');
    return s;
}

std::optional<QStringList> fn_LisFichierCartons(const QString& chemin) {
    const auto texte = fn_LisTexte(chemin);
    if (!texte) return std::nullopt;
    QStringList lignes = fn_DécoupeLignes(*texte);
    // Card files are written whole or grow by one card line at a time (manual entry), each line with
    // its CR LF: a last line shorter than a card and without its line break can only be what is left
    // of an append that was cut short, never a card.
    if (!lignes.isEmpty() && !texte->endsWith(u'\n') && !texte->endsWith(u'\r') &&
        lignes.last().size() < k_LongueurLigne)
        lignes.removeLast();
    return lignes;
}

bool fn_ÉcrisFichierCartons(const QString& chemin, const QStringList& lignes, QString* erreur) {
    // A line break inside a line would split a card in two.
    return fn_ÉcrisEnregistrements(chemin, lignes, erreur);
}

bool fn_AjouteOuÉcrisCartes(const QString& chemin, const QStringList& nouvelles, bool complète, QString* erreur) {
    QString texte;
    if (complète) {
        const auto ancien = fn_LisTexte(chemin);
        if (!ancien) {
            if (erreur)
                *erreur = QStringLiteral("Le fichier ") + chemin +
                          QStringLiteral(" ne peut pas être lu : il n'a pas été complété.");
            return false;
        }
        texte = *ancien;
        if (!texte.isEmpty() && !texte.endsWith(u'\n') && !texte.endsWith(u'\r')) texte += CRLF;
    }
    texte.reserve(texte.size() + nouvelles.size() * (k_LongueurLigne + 2));
    for (const QString& ligne : nouvelles) {
        texte += ligne;
        texte += CRLF;
    }
    return fn_ÉcrisTexte(chemin, texte, erreur);
}

QString fn_FichierVendus(const QString& fichierCartons) {
    return fichierCartons.left(fichierCartons.size() - 4) + QStringLiteral("_vendus.dat");
}

QString fn_FichierPropriétaires(const QString& fichierCartons) {
    return fichierCartons.left(fichierCartons.size() - 4) + QStringLiteral(".txt");
}
