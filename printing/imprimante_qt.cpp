#include "printing/imprimante_qt.h"

#include "common/fichiers.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/palette.h"
#include "printing/file_cups.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

constexpr double k_TwipsParMm = 1440 / 25.4;

// The file the pages are written to until the document is complete.
QString fn_FichierPartiel(const QString& chemin) {
    const QFileInfo info(chemin);
    return info.dir().filePath(QStringLiteral(".") + info.completeBaseName() + QStringLiteral(".partiel.pdf"));
}

// The file a printer's pages are written to before they are sent. Not a ".pdf" name: Qt's printer then
// writes the pages there and leaves the sending to us.
QString fn_FichierSpool() {
    static int n = 0;
    const QString dossier = G_CheminTemp.isEmpty() ? QDir::tempPath() + u'/' : G_CheminTemp;
    return dossier + QStringLiteral(".travail-%1-%2.cups").arg(QCoreApplication::applicationPid()).arg(++n);
}

// The printer's settings as the print system takes them with the job.
std::pair<QByteArray, QByteArray> fn_Option(const char* nom, const QByteArray& valeur) { return {nom, valeur}; }

OptionsCups fn_OptionsCups(const QPrinter& p) {
    OptionsCups options{fn_Option("media", p.pageLayout().pageSize().key().toUtf8())};
    if (p.copyCount() > 1) options.append(fn_Option("copies", QByteArray::number(p.copyCount())));
    if (p.copyCount() > 1 && p.collateCopies()) options.append(fn_Option("Collate", "True"));
    const bool paysage = p.pageLayout().orientation() == QPageLayout::Landscape;
    switch (p.duplex()) {
        case QPrinter::DuplexNone: options.append(fn_Option("sides", "one-sided")); break;
        case QPrinter::DuplexAuto:
            options.append(fn_Option("sides", paysage ? "two-sided-short-edge" : "two-sided-long-edge"));
            break;
        case QPrinter::DuplexLongSide: options.append(fn_Option("sides", "two-sided-long-edge")); break;
        case QPrinter::DuplexShortSide: options.append(fn_Option("sides", "two-sided-short-edge")); break;
    }
    if (paysage) options.append(fn_Option("landscape", ""));
    return options;
}

}  // namespace

// In the organiser's own folder of prints, named by the document, the day and the hour, so that one print
// never replaces another and each is found again, on any disk a USB key may have.
QString ImprimanteQt::fn_FichierParDéfaut(const QString& document) {
    const QString dossier = G_CheminImpressions.isEmpty() ? QDir::homePath() + u'/' : G_CheminImpressions;
    QString nom = fn_NomPourTousDisques(document);
    if (nom.isEmpty()) nom = QStringLiteral("Impression");
    const QString base =
        dossier + nom + QStringLiteral(" - ") + fn_Maintenant().toString(QStringLiteral("dd-MM-yyyy 'à' HH'h'mm"));
    QString chemin = base + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(chemin); ++n) chemin = base + QStringLiteral(" (%1).pdf").arg(n);
    return chemin;
}

ImprimanteQt::ImprimanteQt() : m_Propre(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    m_Printer = m_Propre.get();
    m_Printer->setFullPage(false);
    m_Printer->setPageSize(QPageSize(QPageSize::A4));
    m_Printer->setPageOrientation(QPageLayout::Portrait);
    const QPrinterInfo défaut = QPrinterInfo::defaultPrinter();
    if (!défaut.isNull())
        m_Printer->setPrinterName(défaut.printerName());
    else if (!QPrinterInfo::availablePrinterNames().isEmpty())
        m_Printer->setPrinterName(QPrinterInfo::availablePrinterNames().first());
    else
        Dirige_VersFichier(m_Proposée = fn_FichierParDéfaut());
    m_Police.setFamily(QStringLiteral("Arial"));
    m_Police.setPointSizeF(12);
}

ImprimanteQt::ImprimanteQt(QPrinter* printer) : m_Printer(printer) {
    m_Police.setFamily(QStringLiteral("Arial"));
    m_Police.setPointSizeF(12);
}

ImprimanteQt::~ImprimanteQt() {
    if (m_Peintre.isActive()) {
        m_Printer->abort();
        m_Peintre.end();
    }
    if (!m_Sortie.isEmpty()) QFile::remove(fn_FichierPartiel(m_Sortie));
    Oublie_Spool();
}

int ImprimanteQt::fn_LargeurImprimable() const {
    return qRound(m_Printer->pageRect(QPrinter::Millimeter).width() * k_TwipsParMm);
}
int ImprimanteQt::fn_HauteurImprimable() const {
    return qRound(m_Printer->pageRect(QPrinter::Millimeter).height() * k_TwipsParMm);
}
int ImprimanteQt::fn_LargeurPapier() const {
    return qRound(m_Printer->paperRect(QPrinter::Millimeter).width() * k_TwipsParMm);
}
int ImprimanteQt::fn_HauteurPapier() const {
    return qRound(m_Printer->paperRect(QPrinter::Millimeter).height() * k_TwipsParMm);
}

Orientation ImprimanteQt::fn_Orientation() const {
    return m_Printer->pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Paysage
                                                                           : Orientation::Portrait;
}
void ImprimanteQt::Règle_Orientation(Orientation orientation) {
    m_Printer->setPageOrientation(orientation == Orientation::Paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
}
int ImprimanteQt::fn_FormatPapier() const { return static_cast<int>(m_Printer->pageLayout().pageSize().id()); }
void ImprimanteQt::Règle_FormatPapier(int format) {
    if (format >= 0 && format < QPageSize::LastPageSize && format != QPageSize::Custom)
        m_Printer->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(format)));
}
bool ImprimanteQt::fn_RectoVerso() const { return m_Printer->duplex() != QPrinter::DuplexNone; }
void ImprimanteQt::Règle_RectoVerso(bool rectoVerso) {
    m_Printer->setDuplex(rectoVerso ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
}
int ImprimanteQt::fn_Copies() const { return m_Printer->copyCount(); }
void ImprimanteQt::Règle_Copies(int copies) {
    if (copies >= 1) m_Printer->setCopyCount(copies);
}

QString ImprimanteQt::fn_NomPériphérique() const {
    return m_Printer->outputFormat() == QPrinter::PdfFormat ? QString() : m_Printer->printerName();
}
QStringList ImprimanteQt::fn_Imprimantes() const { return QPrinterInfo::availablePrinterNames(); }

bool ImprimanteQt::fn_ChoisisImprimante(const QString& nom) {
    for (const QString& i : QPrinterInfo::availablePrinterNames())
        if (i.compare(nom, Qt::CaseInsensitive) == 0) {
            m_Printer->setOutputFormat(QPrinter::NativeFormat);
            m_Printer->setPrinterName(i);
            m_Sortie.clear();
            m_SortieChoisie = false;
            return true;
        }
    return false;
}

QString ImprimanteQt::fn_FichierSortie() const {
    return m_Printer->outputFormat() == QPrinter::PdfFormat
               ? (m_Sortie.isEmpty() ? m_Printer->outputFileName() : m_Sortie)
               : QString();
}
void ImprimanteQt::Règle_FichierSortie(const QString& chemin) {
    m_SortieChoisie = chemin != m_Proposée;
    Dirige_VersFichier(chemin);
}

void ImprimanteQt::Dirige_VersFichier(const QString& chemin) {
    m_Printer->setOutputFormat(QPrinter::PdfFormat);
    m_Sortie = chemin;
    m_Printer->setOutputFileName(fn_FichierPartiel(chemin));
}

// Each document gets a file of its own, unless the organiser named one: that one stays for the next prints.
void ImprimanteQt::Règle_Document(const QString& nom) {
    const bool fichier = m_Printer->outputFormat() == QPrinter::PdfFormat;
    if (!m_Propre || (fichier && m_SortieChoisie)) return;
    m_Proposée = fn_FichierParDéfaut(nom);
    if (fichier) Dirige_VersFichier(m_Proposée);
}

QString ImprimanteQt::fn_FichierProposé() const {
    if (m_Printer->outputFormat() == QPrinter::PdfFormat) return fn_FichierSortie();
    return m_Proposée.isEmpty() ? fn_FichierParDéfaut() : m_Proposée;
}

void ImprimanteQt::Règle_Police(const QString& nom) {
    QFont f = m_Police;
    f.setFamily(nom.isEmpty() ? QStringLiteral("Liberation Sans") : nom);
    Change_Police(f);
}
void ImprimanteQt::Règle_TaillePolice(double points) {
    if (points <= 0) return;
    QFont f = m_Police;
    f.setPointSizeF(points);
    Change_Police(f);
}
void ImprimanteQt::Règle_Gras(bool gras) {
    QFont f = m_Police;
    f.setBold(gras);
    Change_Police(f);
}
void ImprimanteQt::Règle_Italique(bool italique) {
    QFont f = m_Police;
    f.setItalic(italique);
    Change_Police(f);
}

void ImprimanteQt::Change_Police(const QFont& police) {
    if (police == m_Police) return;
    m_Police = police;
    m_Courante = nullptr;
    m_PolicePeintre = false;
}

const QFontMetricsF& ImprimanteQt::fn_Mesure() const {
    if (!m_Courante) {
        for (PoliceImprimante& p : m_Polices)
            if (p.demandée == m_Police) m_Courante = &p;
        if (!m_Courante) {
            if (m_Polices.size() == m_Polices.capacity()) m_Polices.clear();  // keeps the pointers valid
            if (m_Polices.capacity() == 0) m_Polices.reserve(16);
            const QFont imprimante(m_Police, m_Printer);
            m_Polices.push_back({m_Police, imprimante, QFontMetricsF(imprimante), {}});
            m_Courante = &m_Polices.back();
        }
    }
    return m_Courante->mesure;
}

void ImprimanteQt::Règle_PoliceDuPeintre() {
    if (m_PolicePeintre) return;
    fn_Mesure();
    m_Peintre.setFont(m_Courante->imprimante);
    m_PolicePeintre = true;
}

void ImprimanteQt::Règle_Stylo(const QColor& couleur) {
    if (m_Stylo.color() == couleur && m_Stylo.width() == m_Épaisseur) return;
    m_Stylo = QPen(couleur, m_Épaisseur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    m_Peintre.setPen(m_Stylo);
}
void ImprimanteQt::Règle_CouleurTexte(int couleur) { m_Couleur = fn_CouleurPalette(couleur); }
void ImprimanteQt::Règle_ÉpaisseurTrait(int pixels) { m_Épaisseur = pixels < 1 ? 1 : pixels; }

double ImprimanteQt::fn_VersTwips(double pixels) const { return pixels * 1440.0 / m_Printer->resolution(); }
double ImprimanteQt::fn_X(double twips) const { return twips * m_Printer->resolution() / 1440.0; }
double ImprimanteQt::fn_Y(double twips) const { return twips * m_Printer->resolution() / 1440.0; }
QRectF ImprimanteQt::fn_Rectangle(double x1, double y1, double x2, double y2) const {
    return QRectF(QPointF(fn_X(x1), fn_Y(y1)), QPointF(fn_X(x2), fn_Y(y2))).normalized();
}

double ImprimanteQt::fn_LargeurTexte(const QString& texte) const {
    fn_Mesure();
    auto& largeurs = m_Courante->largeurs;
    if (const auto it = largeurs.constFind(texte); it != largeurs.constEnd()) return *it;
    const double l = fn_VersTwips(m_Courante->mesure.horizontalAdvance(texte));
    if (largeurs.size() >= 64) largeurs.clear();
    largeurs.insert(texte, l);
    return l;
}
double ImprimanteQt::fn_HauteurTexte(const QString&) const { return fn_VersTwips(fn_Mesure().height()); }

bool ImprimanteQt::fn_Prêt() {
    if (m_Échec) return false;
    if (!m_Peintre.isActive()) {
        // A printer that cannot take the job is told before anything is drawn for it.
        if (m_Propre && m_Printer->outputFormat() == QPrinter::NativeFormat) {
            const QString nom = m_Printer->printerName();
            m_Refus = fn_RefusFile(nom, fn_FileImpression(nom));
            if (!m_Refus.isEmpty()) {
                m_Échec = true;
                return false;
            }
            m_Spool = fn_FichierSpool();
            m_Printer->setOutputFileName(m_Spool);
        }
        if (!m_Peintre.begin(m_Printer)) {
            m_Échec = true;
            return false;
        }
        m_Pages = 1;
        m_PageEnAttente = false;
        m_PolicePeintre = false;
        m_Stylo = m_Peintre.pen();
    } else if (m_PageEnAttente) {
        m_Printer->newPage();
        ++m_Pages;
        m_PageEnAttente = false;
    }
    return true;
}

void ImprimanteQt::Imprime_Texte(double x, double y, const QString& texte) {
    if (!fn_Prêt()) return;
    Règle_PoliceDuPeintre();
    Règle_Stylo(m_Couleur);
    m_Peintre.drawText(QPointF(fn_X(x), fn_Y(y) + fn_Mesure().ascent()), texte);
}

void ImprimanteQt::Imprime_TexteVertical(double x, double y, const QString& texte) {
    if (!fn_Prêt()) return;
    Règle_PoliceDuPeintre();
    Règle_Stylo(m_Couleur);
    m_Peintre.save();
    m_Peintre.translate(fn_X(x), fn_Y(y));
    m_Peintre.rotate(-90);
    m_Peintre.drawText(QPointF(0, fn_Mesure().ascent()), texte);
    m_Peintre.restore();
}

void ImprimanteQt::Trace_Ligne(double x1, double y1, double x2, double y2, int couleur) {
    if (!fn_Prêt()) return;
    Règle_Stylo(fn_CouleurPalette(couleur));
    m_Peintre.drawLine(QPointF(fn_X(x1), fn_Y(y1)), QPointF(fn_X(x2), fn_Y(y2)));
}

void ImprimanteQt::Trace_Cadre(double x1, double y1, double x2, double y2) {
    if (!fn_Prêt()) return;
    Règle_Stylo(m_Couleur);
    m_Peintre.drawRect(fn_Rectangle(x1, y1, x2, y2));
}

void ImprimanteQt::Trace_Pavé(double x1, double y1, double x2, double y2, int couleur) {
    if (!fn_Prêt()) return;
    m_Peintre.fillRect(fn_Rectangle(x1, y1, x2, y2), fn_CouleurPalette(couleur));
}

int ImprimanteQt::fn_ChargeImage(const QString& chemin) {
    QImageReader lecteur(chemin);
    QImage image = lecteur.read();
    if (image.isNull()) return -1;
    m_Images.push_back(std::move(image));
    return static_cast<int>(m_Images.size()) - 1;
}

void ImprimanteQt::Peint_Image(int image, double x, double y, double largeur, double hauteur) {
    if (image < 0 || image >= static_cast<int>(m_Images.size()) || !fn_Prêt()) return;
    m_Peintre.drawImage(fn_Rectangle(x, y, x + largeur, y + hauteur), m_Images[static_cast<std::size_t>(image)]);
}

void ImprimanteQt::Nouvelle_Page() {
    if (m_Peintre.isActive()) m_PageEnAttente = true;
}

void ImprimanteQt::Abandonne_Document() {
    m_Échec = false;
    m_PageEnAttente = false;
    m_PagesImprimées = 0;
    m_Pages = 0;
    m_Images.clear();
    if (m_Peintre.isActive()) {
        // A printer's job is cancelled; the pages of a PDF file were written beside it and go.
        m_Printer->abort();
        m_Peintre.end();
    }
    if (m_Printer->outputFormat() == QPrinter::PdfFormat && !m_Sortie.isEmpty())
        QFile::remove(fn_FichierPartiel(m_Sortie));
    Oublie_Spool();
    m_Refus.clear();
}

void ImprimanteQt::Oublie_Spool() {
    if (m_Spool.isEmpty()) return;
    QFile::remove(m_Spool);
    m_Spool.clear();
    if (m_Propre) m_Printer->setOutputFileName(QString());
}

QString ImprimanteQt::fn_EnvoieSpool() {
    const QString nom = m_Printer->printerName();
    const OptionsCups options = fn_OptionsCups(*m_Printer);
    const QString titre = m_Printer->docName().isEmpty() ? QStringLiteral("Quinola") : m_Printer->docName();
    const EnvoiTravail envoi = fn_EnvoieTravail(nom, m_Spool, titre, options);
    Oublie_Spool();
    if (envoi.travail <= 0) return envoi.erreur;
    m_Travail = envoi.travail;
    m_ImprimanteTravail = nom;
    return {};
}

Imprimante::SuiviTravail ImprimanteQt::fn_SuiviTravail() const {
    if (m_Travail <= 0) return {};
    const ::SuiviTravail suivi = ::fn_SuiviTravail(m_Travail);
    SuiviTravail s;
    s.numéro = m_Travail;
    s.pagesFaites = suivi.pagesFaites;
    switch (suivi.état) {
        case ÉtatTravail::EnAttente:
            s.état = fn_FileImpression(m_ImprimanteTravail).état == ÉtatFile::Arrêtée ? Travail::ImprimanteArrêtée
                                                                                      : Travail::EnAttente;
            break;
        case ÉtatTravail::Arrêté: s.état = Travail::ImprimanteArrêtée; break;
        case ÉtatTravail::Retenu: s.état = Travail::Retenu; break;
        case ÉtatTravail::EnCours: s.état = Travail::EnCours; break;
        case ÉtatTravail::Annulé: s.état = Travail::Annulé; break;
        case ÉtatTravail::Abandonné: s.état = Travail::Abandonné; break;
        case ÉtatTravail::Terminé: s.état = Travail::Terminé; break;
        case ÉtatTravail::Inconnu: s.état = Travail::Inconnu; break;
    }
    return s;
}

bool ImprimanteQt::fn_ArrêteTravail() { return m_Travail > 0 && fn_AnnuleTravail(m_ImprimanteTravail, m_Travail); }

bool ImprimanteQt::fn_TermineDocument(QString* erreur) {
    const bool échec = m_Échec;
    m_Échec = false;
    m_PageEnAttente = false;
    m_PagesImprimées = 0;
    m_Images.clear();
    const QString cible = m_Printer->outputFormat() == QPrinter::PdfFormat ? m_Sortie : QString();
    auto fn_Refus = [&](const QString& cause) {
        if (erreur) *erreur = cause;
        if (!cible.isEmpty()) QFile::remove(fn_FichierPartiel(cible));
        return false;
    };
    m_Travail = 0;
    if (échec && !m_Refus.isEmpty()) {
        const QString refus = m_Refus;
        m_Refus.clear();
        return fn_Refus(refus);
    }
    if (échec)
        return fn_Refus(cible.isEmpty()
                            ? QStringLiteral("l'imprimante ") + m_Printer->printerName() +
                                  QStringLiteral(" n'accepte pas le document.")
                            : QStringLiteral("le fichier ") + cible + QStringLiteral(" ne peut pas être écrit."));
    if (!m_Peintre.isActive()) return true;  // nothing drawn: no page to emit
    const int pages = m_Pages;
    m_Pages = 0;
    if (!m_Peintre.end()) {
        Oublie_Spool();
        return fn_Refus(QStringLiteral("le document n'a pas pu être envoyé."));
    }
    // Qt's printer would hand the pages over without telling whether they were taken: they are sent here.
    if (!m_Spool.isEmpty())
        if (const QString refus = fn_EnvoieSpool(); !refus.isEmpty()) return fn_Refus(refus);
    if (!cible.isEmpty()) {
        // The finished pages take the place of the last PDF only once they are all written.
        const QString partiel = fn_FichierPartiel(cible);
        if (QFileInfo(partiel).size() <= 0)
            return fn_Refus(QStringLiteral("le fichier ") + cible + QStringLiteral(" ne peut pas être écrit."));
        if (QFile::exists(cible) && !QFile::remove(cible))
            return fn_Refus(
                QStringLiteral("le fichier ") + cible +
                QStringLiteral(" est peut-être ouvert dans un autre programme ; fermez-le et recommencez."));
        if (!QFile::rename(partiel, cible))
            return fn_Refus(QStringLiteral("le fichier ") + cible + QStringLiteral(" ne peut pas être écrit."));
    }
    m_PagesImprimées = pages;
    return true;
}
