// Geometry of the public board and the decoy numbers of its counter.
#include "board/disposition.h"
#include "common/hasard.h"

#include <gtest/gtest.h>
#include <QSet>

namespace {

// A label whose size grows with its font: width `parPoint` twips per point, height 23 twips per point.
MesureTexte fn_Mesure(int parPoint) {
    return [parPoint](double p) { return QSize(static_cast<int>(parPoint * p), static_cast<int>(23 * p)); };
}

EntréesDisposition fn_Entrées(QSize intérieur, bool alternance, bool historique = true) {
    EntréesDisposition e;
    e.intérieur = intérieur;
    e.alternance = alternance;
    e.historique = historique;
    e.bouton = QSize(1200, 400);
    e.mesureAssoc = fn_Mesure(200);
    e.mesureDerniers = fn_Mesure(300);
    return e;
}

}  // namespace

TEST(TailleFenêtre, RapportEtLargeurMinimale) {
    struct Cas {
        QSize avant;
        bool alternance;
        QSize après;
    };
    const Cas cas[] = {
        {{20000, 3000}, false, {20000, 11250}},  // 16:9 side by side
        {{20000, 3000}, true, {20000, 15000}},  // 4:3 alternating
        {{5000, 9000}, false, {9720, 5468}},  // too narrow: back to 9720
        {{9719, 9000}, true, {9720, 7290}},     {{9720, 100}, true, {9720, 7290}},
    };
    for (const Cas& c : cas) EXPECT_EQ(fn_TailleFenêtre(c.avant, c.alternance), c.après) << c.avant.width();
}

TEST(TailleFenêtre, NeDépassePasLaHauteurDeLÉcran) {
    EXPECT_EQ(fn_TailleFenêtre({28800, 16200}, true, 15600), QSize(20800, 15600));  // 4:3 narrowed to the room
    EXPECT_EQ(fn_TailleFenêtre({28800, 16200}, false, 16500), QSize(28800, 16200));  // 16:9 fits as it is
    EXPECT_EQ(fn_TailleFenêtre({28800, 16200}, true, 3000), QSize(9720, 7290));  // never under 9720
}

// On the operator's only screen the board takes three quarters of it and never runs past its bottom.
TEST(PlaceSurUnÉcran, TroisQuartsSansDépasser) {
    struct Cas {
        QRect libre;
        bool alternance;
        QRect attendu;
    } cas[] = {
        {{0, 0, 1920, 1040}, false, {240, 115, 1440, 810}},  // 16:9 on a screen with a task bar
        {{0, 0, 1920, 1040}, true, {336, 52, 1248, 936}},  // 4:3: the height decides (1440 x 1080 would not fit)
        {{0, 0, 3200, 1080}, false, {736, 54, 1728, 972}},  // a very wide screen
        {{100, 50, 1024, 768}, true, {228, 146, 768, 576}},  // the free area's corner is kept
    };
    for (const Cas& c : cas) EXPECT_EQ(fn_PlaceSurUnÉcran(c.libre, c.alternance), c.attendu) << c.libre.width();
}

TEST(Disposition, CôteÀCôte) {
    const Disposition d = fn_Disposition(fn_Entrées({28800, 16200}, false));
    EXPECT_EQ(d.compteur, QRect(432, 2100, 15600, 12000));
    EXPECT_EQ(d.grille, QRect(864 + 15600, 2100, 12000, 12000));
    EXPECT_TRUE(d.compteurVisible);
    EXPECT_TRUE(d.grilleVisible);
    EXPECT_EQ(d.chiffres, QRect((15600 - 12000) / 2 - 80, 0, 12000, 12000));
    EXPECT_EQ(d.ombre, d.chiffres.translated(300, 300));
    EXPECT_DOUBLE_EQ(d.policeChiffres, 12000 / 22.0);
    // The draw button stands 60 under the grid, its right edge on the grid's right edge.
    EXPECT_EQ(d.bouton.right(), d.grille.right());
    EXPECT_EQ(d.bouton.top(), d.grille.bottom() + 1 + 60);
    EXPECT_EQ(d.bouton.size(), QSize(1200, 400));
}

TEST(Disposition, AlternanceAvecEtSansHistorique) {
    const Disposition avec = fn_Disposition(fn_Entrées({19200, 14400}, true, true));
    EXPECT_EQ(avec.compteur, QRect((19200 - 14976) / 2, (14400 - 11520) / 2, 14976, 11520));
    EXPECT_EQ(avec.grille, QRect((19200 - 11520) / 2, 1440, 11520, 11520));
    EXPECT_FALSE(avec.compteurVisible);
    EXPECT_TRUE(avec.grilleVisible);
    EXPECT_TRUE(avec.derniersVisible);
    // Left of the counter, at its top.
    EXPECT_EQ(avec.bouton, QRect(avec.compteur.left() - 1200 - 60, avec.compteur.top(), 1200, 400));

    const Disposition sans = fn_Disposition(fn_Entrées({19200, 14400}, true, false));
    EXPECT_EQ(sans.compteur.height(), 12240);
    EXPECT_EQ(sans.compteur.top(), 1728);
    EXPECT_EQ(sans.grille.top(), 1728);
    EXPECT_FALSE(sans.derniersVisible);
}

TEST(Disposition, BoutonCachéEnTirageManuel) {
    EntréesDisposition e = fn_Entrées({28800, 16200}, false);
    e.tirageOrdinateur = false;
    EXPECT_FALSE(fn_Disposition(e).boutonVisible);
    e.tirageOrdinateur = true;
    EXPECT_TRUE(fn_Disposition(e).boutonVisible);
}

TEST(Cellules, ParColonnesEtParLignes) {
    // Grid 12000: gap 120. By columns, cell 35 is column 4, row 5; by rows, row 4, column 5.
    const auto colonnes = fn_Cellules({12000, 12000}, false);
    EXPECT_EQ(colonnes[1], QRect(120, 120, 1200, 1068));
    EXPECT_EQ(colonnes[35], QRect(120 + 3 * 1320, 120 + 4 * 1188, 1200, 1068));
    EXPECT_EQ(colonnes[2].left(), colonnes[1].left());
    EXPECT_EQ(colonnes[11].top(), colonnes[1].top());
    const auto lignes = fn_Cellules({12000, 12000}, true);
    EXPECT_EQ(lignes[1], QRect(120, 120, 1068, 1200));
    EXPECT_EQ(lignes[35], QRect(120 + 4 * 1188, 120 + 3 * 1320, 1068, 1200));
    EXPECT_EQ(lignes[2].top(), lignes[1].top());
    EXPECT_EQ(lignes[11].left(), lignes[1].left());

    for (bool horizontal : {false, true}) {
        const auto c = horizontal ? lignes : colonnes;
        for (int a = 1; a <= 90; ++a) {
            EXPECT_TRUE(QRect(0, 0, 12000, 12000).contains(c[a])) << a;
            for (int b = a + 1; b <= 90; ++b) EXPECT_FALSE(c[a].intersects(c[b])) << a << " " << b;
        }
    }
}

TEST(Disposition, PolicesDesCellulesEtDesDerniers) {
    const Disposition d = fn_Disposition(fn_Entrées({28800, 16200}, false));
    EXPECT_DOUBLE_EQ(d.policeCellules, 1200 / 25.0);
    EXPECT_DOUBLE_EQ(d.policeDerniers, 40);  // 1200 / 14 is above the ceiling
    const Disposition alterné = fn_Disposition(fn_Entrées({12960, 9720}, true));
    EXPECT_DOUBLE_EQ(alterné.policeDerniers, 40);  // 777 / 14 above the ceiling, and the line fits
    // Vertically centred in the band under the counter, from 100 to the right edge.
    const int bas = d.compteur.bottom() + 1;
    const int hd = static_cast<int>(23 * d.policeDerniers);
    EXPECT_EQ(d.derniers, QRect(100, bas + (16200 - bas - hd) / 2, 28700, hd));
}

TEST(Disposition, DerniersNumérosRéduitsSurUnPetitTableau) {
    // 9720 twips wide: 28.9 points of a 30-character line at 300 twips per point would run past the
    // draw button; the font goes down by tenths until the line ends before it.
    const Disposition d = fn_Disposition(fn_Entrées({9720, 5468}, false));
    EXPECT_LT(d.policeDerniers, d.cellules[1].width() / 14.0);
    EXPECT_LE(100 + 300 * d.policeDerniers, d.bouton.left() - 60);
    EXPECT_GT(100 + 300 * (d.policeDerniers / 0.9), d.bouton.left() - 60);
}

TEST(LigneHaut, RéduiteParDixièmesJusquÀTenir) {
    // 40 points give 800 x 920 twips at 20 twips per point of width.
    EXPECT_DOUBLE_EQ(fn_PoliceAssoc(fn_Mesure(20), 2100, 28800), 40);
    // Too wide: 40, 36, 32.4, 29.16 ... until the width fits.
    const double p = fn_PoliceAssoc(fn_Mesure(1000), 2100, 28800);
    EXPECT_LE(1000 * p, 28800);
    EXPECT_GT(1000 * (p / 0.9), 28800);
    EXPECT_NEAR(p, 40 * std::pow(0.9, 4), 1e-9);  // 26.244 -> 26244 twips
    // Too high for the room above the counter.
    const double q = fn_PoliceAssoc(fn_Mesure(20), 700, 28800);
    EXPECT_LE(60 + 23 * q, 700);
    EXPECT_GT(60 + 23 * (q / 0.9), 700);
    // A label that never fits still ends.
    EXPECT_GT(fn_PoliceAssoc(fn_Mesure(20), 0, 28800), 0);
}

TEST(Disposition, LigneHautCentréeAuDessusDuCompteur) {
    const Disposition d = fn_Disposition(fn_Entrées({28800, 16200}, false));
    const QSize t(static_cast<int>(200 * d.policeAssoc), static_cast<int>(23 * d.policeAssoc));
    EXPECT_EQ(d.assoc, QRect((28800 - t.width()) / 2, (2100 - t.height()) / 2, t.width(), t.height()));
    EXPECT_EQ(d.commentaire, QRect(0, d.assoc.top() + qRound(1.5 * t.height()), 28800, t.height()));
}

TEST(Carton, PanneauEtCases) {
    const DispositionCarton c = fn_DispositionCarton(28800, QRect(16464, 2100, 12000, 12000));
    EXPECT_EQ(c.panneau, QRect(1440, 2100 + (12000 - 10368) / 2, 25920, 10368));
    // hc = 2592, g = 432, wc = 2304.
    EXPECT_EQ(c.cadre, QRect(216, 216, 25920 - 432, 10368 - 432));
    EXPECT_EQ(c.cases[1], QRect(864, 864, 2304, 2592));
    EXPECT_EQ(c.cases[2], QRect(864, 864 + 3024, 2304, 2592));
    EXPECT_EQ(c.cases[3], QRect(864, 864 + 2 * 3024, 2304, 2592));
    EXPECT_EQ(c.cases[4], QRect(864 + 2736, 864, 2304, 2592));
    EXPECT_EQ(c.cases[27], QRect(864 + 8 * 2736, 864 + 2 * 3024, 2304, 2592));
    EXPECT_TRUE(c.cadre.contains(c.cases[27]));
    EXPECT_DOUBLE_EQ(c.police, 2304 / 25.0);
}

TEST(Carton, AbaisséSousLaLigneDeLaCarte) {
    const QRect grille(16464, 2100, 12000, 12000);
    EXPECT_EQ(fn_DispositionCarton(28800, grille, 3000, 16200).panneau.top(), 3000);
    EXPECT_EQ(fn_DispositionCarton(28800, grille, 1000, 16200).panneau.top(), 2916);  // no overlap: centred
    EXPECT_EQ(fn_DispositionCarton(28800, grille, 9000, 16200).panneau.bottom(), 16200 - 1);  // never below
}

TEST(Twips, ConversionParLaRésolution) {
    EXPECT_EQ(fn_TwipsEnPixels(1440, 96), 96);
    EXPECT_EQ(fn_TwipsEnPixels(9720, 96), 648);
    EXPECT_EQ(fn_TwipsEnPixels(1440, 120), 120);
    EXPECT_EQ(fn_PixelsEnTwips(648, 96), 9720);
    // Neighbouring cells keep a gap once converted.
    const QRect a = fn_RectEnPixels(QRect(120, 120, 1200, 1068), 96, 96);
    const QRect b = fn_RectEnPixels(QRect(120, 1308, 1200, 1068), 96, 96);
    EXPECT_LT(a.bottom(), b.top());
}

// For each number 1..90 and several draws of the generator: 13 steps of 2 digits, "00" first, four
// different decoy tens, the tens of the number, six different decoys of its tens, the number last.
TEST(SuiteSuspens, ProprietesPourChaqueNuméro) {
    HasardFixe hasard(7);
    Installe_Hasard(&hasard);
    for (int n = 1; n <= 90; ++n) {
        const QString T = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const QChar t = T[0], u = T[1];
        const QChar tInterdit = t == u'0' ? u'1' : u'0';  // smallest digit left after removing t
        const QChar uInterdit = u == u'0' ? u'1' : u'0';
        for (int essai = 0; essai < 5; ++essai) {
            const QString s = Fn_SuiteSuspens(T);
            ASSERT_EQ(s.size(), 26) << n;
            EXPECT_EQ(s.left(2), QStringLiteral("00"));
            QSet<QChar> dizaines, unités;
            for (int i = 1; i <= 4; ++i) {
                const QString pas = s.mid(2 * i, 2);
                EXPECT_EQ(pas[1], u'0') << n << " " << s.toStdString();
                EXPECT_NE(pas[0], t);
                EXPECT_NE(pas[0], tInterdit);
                dizaines.insert(pas[0]);
            }
            EXPECT_EQ(dizaines.size(), 4) << s.toStdString();
            EXPECT_EQ(s.mid(10, 2), QString(t) + u'0');
            for (int i = 6; i <= 11; ++i) {
                const QString pas = s.mid(2 * i, 2);
                EXPECT_EQ(pas[0], t);
                EXPECT_NE(pas[1], u);
                EXPECT_NE(pas[1], uInterdit);
                unités.insert(pas[1]);
            }
            EXPECT_EQ(unités.size(), 6) << s.toStdString();
            EXPECT_EQ(s.right(2), T);
        }
    }
    Installe_Hasard(nullptr);
}

TEST(SuiteSuspens, ExemplesDuSept) {
    HasardFixe hasard(3);
    Installe_Hasard(&hasard);
    const QString s = Fn_SuiteSuspens(QStringLiteral("07"));
    for (int i = 1; i <= 4; ++i) EXPECT_GE(s.mid(2 * i, 2).toInt(), 20) << s.toStdString();
    EXPECT_EQ(s.mid(10, 2), QStringLiteral("00"));
    for (int i = 6; i <= 11; ++i) {
        const int v = s.mid(2 * i, 2).toInt();
        EXPECT_TRUE(v >= 1 && v <= 9 && v != 7) << v;
    }
    Installe_Hasard(nullptr);
}

TEST(PlaceCodeQR, UnCoinQuiLaisseToutEnVue) {
    struct Cas {
        const char* nom;
        QSize intérieur;
        std::vector<QRect> évités;
        int côtéMinimal;
    };
    const QSize tableau(19200, 10800);
    const Cas cas[] = {
        {"tableau vide", tableau, {}, 5400},  // half of the smaller side
        {"grille à droite, compteur vide", tableau, {QRect(10900, 1000, 8000, 8000)}, 5400},
        {"numéro et grille côte à côte",
         tableau,
         {QRect(1500, 1000, 8000, 8000), QRect(10900, 1000, 8000, 8000), QRect(0, 0, 19200, 900)},
         1200},
        {"tout est pris : le plus petit en haut à gauche", QSize(3000, 2000), {QRect(0, 0, 3000, 2000)}, 150},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const PlaceCodeQR p = fn_PlaceCodeQR(c.intérieur, c.évités);
        EXPECT_GE(p.code.width(), c.côtéMinimal);
        EXPECT_EQ(p.code.width(), p.code.height());
        EXPECT_EQ(p.adresse.top(), p.code.bottom() + 1);
        EXPECT_TRUE(QRect(QPoint(0, 0), c.intérieur).contains(p.code.united(p.adresse)));
        if (c.côtéMinimal > 150) {
            for (const QRect& r : c.évités) {
                EXPECT_FALSE(r.intersects(p.code.united(p.adresse)));
            }
        }
    }
}
