// Makes the print templates a first-time organiser finds in the templates folder, with the program's own
// template writer, and the logo picture one of them uses. A template or picture already there is the
// organiser's and is left as it is.
//   fabrique_gabarits <program folder>
#include "common/script.h"
#include "printing/gabarit.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

namespace {

bool fn_Échoue(const QString& texte) {
    std::fprintf(stderr, "fabrique_gabarits: %s\n", qPrintable(texte));
    return false;
}

const QString k_Logo = QStringLiteral("logo_loto.jpg");

void Règle_Grille(ÉtatGabarit& é, int i, const char* x, const char* y) {
    é.Règle_Valeur(fn_ChampGrille(i, 0), QLatin1String(x));
    é.Règle_Valeur(fn_ChampGrille(i, 1), QLatin1String(y));
    é.Règle_Valeur(fn_ChampGrille(i, 2), QStringLiteral("17.00"));
    é.Règle_Valeur(fn_ChampGrille(i, 3), QStringLiteral("7.00"));
}

void Règle_Logo(ÉtatGabarit& é, int i, const char* y) {
    é.Règle_Valeur(fn_ChampLogo(i, 0), QStringLiteral("7.50"));
    é.Règle_Valeur(fn_ChampLogo(i, 1), QLatin1String(y));
    é.Règle_Valeur(fn_ChampLogo(i, 2), QStringLiteral("6.00"));
    é.Règle_Valeur(fn_ChampLogo(i, 3), QStringLiteral("2.00"));
    é.Règle_Valeur(fn_ChampLogo(i, 4), k_Logo);
}

// A4 portrait, three cards cut at the thirds of the sheet.
ÉtatGabarit fn_TroisGrilles() {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    for (int i = 4; i <= 6; ++i) é.Règle_Visible(i, false);
    Règle_Grille(é, 1, "2.00", "1.50");
    Règle_Grille(é, 2, "2.00", "11.50");
    Règle_Grille(é, 3, "2.00", "21.00");
    é.Règle_Valeur(k_ChampM, QString::number(fn_ValeurMassicot(true, true, true)));
    return é;
}

// A4 portrait, two cards each under a logo, cut in the middle of the sheet, numbers in blue.
ÉtatGabarit fn_DeuxGrillesEtLogos() {
    ÉtatGabarit é = fn_GabaritParDéfaut();
    é.Règle_Visible(3, false);
    é.Règle_Visible(6, false);
    Règle_Logo(é, 1, "2.00");
    Règle_Grille(é, 1, "2.00", "4.50");
    Règle_Logo(é, 2, "17.00");
    Règle_Grille(é, 2, "2.00", "19.50");
    é.Règle_Valeur(k_ChampM, QString::number(fn_ValeurMassicot(true, true, false)));
    é.Règle_Valeur(k_ChampCOL, QStringLiteral("1"));
    return é;
}

void Dessine_Boule(QPainter& p, QPointF centre, double rayon, QColor couleur, const QString& texte) {
    QRadialGradient g(centre - QPointF(rayon / 3, rayon / 3), rayon * 1.3);
    g.setColorAt(0, couleur.lighter(160));
    g.setColorAt(1, couleur.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, rayon, rayon);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, rayon * 0.58, rayon * 0.58);
    QFont police(QStringLiteral("Liberation Sans"));
    police.setBold(true);
    police.setPixelSize(static_cast<int>(rayon * 0.6));
    p.setFont(police);
    p.setPen(QColor(30, 30, 60));
    p.drawText(QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon), Qt::AlignCenter, texte);
}

// 600 x 200 pixels, three to one like the logo frames of the template.
bool fn_FaisLogo(const QString& cible) {
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Dessine_Boule(p, {95, 100}, 72, QColor(200, 50, 50), QStringLiteral("7"));
    Dessine_Boule(p, {505, 100}, 72, QColor(40, 90, 190), QStringLiteral("90"));
    QFont titre(QStringLiteral("Liberation Sans"));
    titre.setBold(true);
    titre.setPixelSize(92);
    p.setFont(titre);
    p.setPen(QColor(20, 40, 110));
    p.drawText(QRectF(170, 10, 260, 130), Qt::AlignCenter, QStringLiteral("LOTO"));
    QFont sous(QStringLiteral("Liberation Sans"));
    sous.setPixelSize(28);
    p.setFont(sous);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(170, 130, 260, 50), Qt::AlignCenter, QStringLiteral("de l'association"));
    p.end();
    if (!image.save(cible, "JPG", 92)) return fn_Échoue("écriture impossible : " + cible);
    return true;
}

bool fn_SiAbsent(const QString& chemin, const ÉtatGabarit& é) {
    if (QFile::exists(chemin)) return true;
    QString erreur;
    if (!Sauve_Script(chemin, fn_ConstitueScript(é), &erreur)) return fn_Échoue(erreur);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage : fabrique_gabarits <dossier du programme>\n");
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    const QString gabarits = dossier + QStringLiteral("/gabarits/");
    const QString ressources = dossier + QStringLiteral("/ressources/");
    if (!QDir().mkpath(gabarits) || !QDir().mkpath(ressources)) return fn_Échoue("dossier impossible : " + dossier);
    bool ok = QFile::exists(ressources + k_Logo) || fn_FaisLogo(ressources + k_Logo);
    ok = fn_SiAbsent(gabarits + QStringLiteral("Gabarit_000.txt"), fn_TroisGrilles()) && ok;
    ok = fn_SiAbsent(gabarits + QStringLiteral("Gabarit_001.txt"), fn_DeuxGrillesEtLogos()) && ok;
    return ok ? 0 : 1;
}
