// Makes the installed data of the program folder at build time: the pictures of the menu, the text
// files in Windows-1252 with CR LF. The user guide is made by fabrique_guide.
//   fabrique_ressources <source folder of resources> <program folder>
#include "common/texte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cstdio>

namespace {

bool fn_Échoue(const QString& texte) {
    std::fprintf(stderr, "fabrique_ressources: %s\n", qPrintable(texte));
    return false;
}

// UTF-8 source with LF -> installed cp1252 with CR LF.
bool fn_ConvertisTexte(const QString& source, const QString& cible) {
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) return fn_Échoue("lecture impossible : " + source);
    const QStringList lignes = fn_DécoupeLignes(QString::fromUtf8(f.readAll()));
    QString erreur;
    if (!fn_ÉcrisLignes(cible, lignes, &erreur)) return fn_Échoue(erreur);
    return true;
}

void Dessine_Boule(QPainter& p, QPointF centre, double rayon, QColor couleur, int numéro) {
    QRadialGradient g(centre - QPointF(rayon / 3, rayon / 3), rayon * 1.3);
    g.setColorAt(0, couleur.lighter(170));
    g.setColorAt(0.5, couleur);
    g.setColorAt(1, couleur.darker(180));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, rayon, rayon);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(centre, rayon * 0.55, rayon * 0.55);
    QFont police(QStringLiteral("Liberation Sans"));
    police.setBold(true);
    police.setPixelSize(static_cast<int>(rayon * 0.55));
    p.setFont(police);
    p.setPen(QColor(30, 30, 60));
    p.drawText(QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon), Qt::AlignCenter,
               QString::number(numéro));
}

// Deep night blue with soft, darkened balls near the edges: white text stays readable in the middle.
bool fn_FaisFond(const QString& cible) {
    QImage image(800, 560, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fond(0, 0, 800, 560);
    fond.setColorAt(0, QColor(18, 32, 78));
    fond.setColorAt(0.6, QColor(34, 22, 70));
    fond.setColorAt(1, QColor(10, 48, 60));
    p.fillRect(image.rect(), fond);
    QRandomGenerator hasard(1990);
    const QColor teintes[] = {QColor(200, 60, 60), QColor(230, 170, 40), QColor(60, 150, 90), QColor(70, 110, 200)};
    for (int i = 0; i < 26; ++i) {
        const double x = hasard.bounded(800.0), y = hasard.bounded(560.0);
        const double r = 18 + hasard.bounded(34.0);
        p.setOpacity(0.22);
        Dessine_Boule(p, {x, y}, r, teintes[i % 4], 1 + hasard.bounded(90));
    }
    p.setOpacity(1);
    // A dark veil behind the explanation area.
    QLinearGradient voile(0, 0, 800, 0);
    voile.setColorAt(0, QColor(0, 0, 0, 60));
    voile.setColorAt(0.45, QColor(0, 0, 0, 120));
    voile.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(image.rect(), voile);
    p.end();
    return image.save(cible, "JPG", 90) || fn_Échoue("écriture impossible : " + cible);
}

bool fn_FaisLogo(const QString& cible) {
    QImage image(220, 150, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Dessine_Boule(p, {52, 56}, 44, QColor(210, 50, 50), 9);
    Dessine_Boule(p, {120, 48}, 36, QColor(240, 180, 30), 0);
    Dessine_Boule(p, {176, 70}, 30, QColor(50, 140, 220), 2);
    QFont police(QStringLiteral("Liberation Sans"));
    police.setBold(true);
    police.setPixelSize(34);
    p.setFont(police);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(QRect(2, 106, 220, 44), Qt::AlignCenter, QStringLiteral("Quinola"));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 104, 220, 44), Qt::AlignCenter, QStringLiteral("Quinola"));
    p.end();
    return image.save(cible, "PNG") || fn_Échoue("écriture impossible : " + cible);
}

// The icon of the desktop's menu: one ball of the logo, square, at each size of the icon theme.
bool fn_FaisIcône(const QString& cible, int taille) {
    QImage image(taille, taille, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Dessine_Boule(p, {taille / 2.0, taille / 2.0}, taille * 0.47, QColor(210, 50, 50), 90);
    p.end();
    return image.save(cible, "PNG") || fn_Échoue("écriture impossible : " + cible);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // fabrique_ressources --icone <fichier.png> <taille>
    if (argc == 4 && QByteArray(argv[1]) == "--icone") {
        const int taille = QByteArray(argv[3]).toInt();
        if (taille < 16 || taille > 1024) return fn_Échoue("taille d'icône invalide"), 2;
        return fn_FaisIcône(QString::fromLocal8Bit(argv[2]), taille) ? 0 : 1;
    }
    if (argc != 3) return fn_Échoue("usage : fabrique_ressources <sources> <dossier du programme>"), 2;
    const QDir src(QString::fromLocal8Bit(argv[1]));
    const QDir prog(QString::fromLocal8Bit(argv[2]));
    const QString res = prog.filePath(QStringLiteral("ressources")) + u'/';
    QDir().mkpath(res);
    bool ok = true;
    ok &= fn_ConvertisTexte(src.filePath(QStringLiteral("textes/loto.txt")), res + QStringLiteral("loto.txt"));
    // The organiser's own settings are installed once and never overwritten by a later build.
    for (const char* nom : {"association.txt", "commentaires.txt"})
        if (!QFile::exists(res + nom))
            ok &= fn_ConvertisTexte(src.filePath(QStringLiteral("textes/") + nom), res + nom);
    ok &= fn_FaisFond(res + QStringLiteral("fond.jpg"));
    ok &= fn_FaisLogo(res + QStringLiteral("logo.png"));
    return ok ? 0 : 1;
}
