// The publisher's tool: writes the scrambled credentials file of the updater from the four keys, with
// the key and mask of the updater's settings file. The password is read from the standard input, so
// that it never shows in the list of running programs.
#include "common/texte.h"
#include "updater/identifiants.h"
#include "updater/reglages_maj.h"

#include <termios.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

namespace {

int Usage() {
    std::fputs(
        "Usage : ecris_identifiants --reglages renouvo.txt --hote HOTE[:PORT] --utilisateur NOM "
        "[--dossier DOSSIER] SORTIE\n"
        "Le mot de passe est lu sur l'entrée standard (une ligne).\n",
        stderr);
    return 2;
}

// One line of the standard input; typed at a terminal, it is not shown.
QString fn_LisMotDePasse() {
    termios ancien{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &ancien) == 0;
    if (terminal) {
        std::fputs("Mot de passe du compte FTP : ", stderr);
        termios muet = ancien;
        muet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &muet);
    }
    QTextStream entrée(stdin);
    const QString ligne = entrée.readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &ancien);
        std::fputs("\n", stderr);
    }
    return ligne;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QString réglages, hôte, utilisateur, dossier, sortie;
    const QStringList args = application.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto valeur = [&](QString& cible) {
            if (i + 1 >= args.size()) return false;
            cible = args[++i];
            return true;
        };
        bool ok = true;
        if (a == QStringLiteral("--reglages"))
            ok = valeur(réglages);
        else if (a == QStringLiteral("--hote"))
            ok = valeur(hôte);
        else if (a == QStringLiteral("--utilisateur"))
            ok = valeur(utilisateur);
        else if (a == QStringLiteral("--dossier"))
            ok = valeur(dossier);
        else if (a.startsWith(QStringLiteral("--")) || !sortie.isEmpty())
            return Usage();
        else
            sortie = a;
        if (!ok) return Usage();
    }
    if (réglages.isEmpty() || hôte.isEmpty() || utilisateur.isEmpty() || sortie.isEmpty()) return Usage();
    const RéglagesMAJ r = fn_LisRéglagesMAJ(réglages);
    if (r.clé.size() != 14) {
        std::fputs("Le fichier de réglages n'a pas de clé [CLE] de 14 caractères.\n", stderr);
        return 1;
    }
    const QString motDePasse = fn_LisMotDePasse();
    const QString valeurs[] = {hôte, utilisateur, motDePasse, dossier};
    for (const QString& v : valeurs)
        if (v.contains(u'\r') || v.contains(u'\n')) {
            std::fputs("Une valeur ne peut pas contenir de saut de ligne.\n", stderr);
            return 1;
        }
    const QString texte = QStringLiteral("[HOTE]") + hôte + CRLF + QStringLiteral("[UTILISATEUR]") + utilisateur +
                          CRLF + QStringLiteral("[MOT_PASSE]") + motDePasse + CRLF + QStringLiteral("[DOSSIER_R_MAJ]") +
                          dossier + CRLF;
    QString bourrage;
    for (int i = 0; i < fn_NbCaractèresBourrage(r); ++i)
        bourrage += QChar(u'A' + static_cast<char16_t>(QRandomGenerator::system()->bounded(26)));
    // The folder of the file may not exist yet (ressources/FTP/ of a new installation).
    const QString dossierSortie = QFileInfo(sortie).absolutePath();
    if (!QDir().mkpath(dossierSortie)) {
        std::fprintf(stderr, "Le dossier %s n'a pas pu être créé.\n", dossierSortie.toLocal8Bit().constData());
        return 1;
    }
    QString erreur;
    if (!fn_ÉcrisTexte(sortie, fn_Embrouille(texte, r, bourrage) + CRLF, &erreur)) {
        std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
