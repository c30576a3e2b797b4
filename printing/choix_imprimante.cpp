/*
 * Gives the printing windows one shared surface and one setup step. Choisis_Imprimante names the
 * document on the current surface, then passes that surface to the current dialog, which presets
 * itself from it and writes the choices back only on confirmation. An installed surface or dialog
 * takes precedence; otherwise the real surface is built at first use and kept until the
 * application ends. Callers must therefore expect settings left by an earlier job on the surface.
 */
#include "printing/choix_imprimante.h"

#include "common/controles.h"
#include "common/zone_travail.h"
#include "printing/imprimante_qt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The preview of the pages, drawn by the job's own drawing code on the chosen printer's pages.
bool fn_Aperçu(QWidget* propriétaire, QPrinter& printer, const DessinAperçu& aperçu) {
    QDialog fenêtre(propriétaire);
    fenêtre.setObjectName(QStringLiteral("Aperçu"));
    fenêtre.setWindowTitle(QStringLiteral("Quinola - Aperçu avant impression"));
    auto* vue = fn_Nommé(new QPrintPreviewWidget(&printer, &fenêtre), QStringLiteral("Vue"),
                         QStringLiteral("Pages à imprimer"));
    // The widget emits this signal whenever it needs its pages again, so the job's drawing must be
    // repeatable. Each time it draws on a temporary surface around the widget's own printer, and
    // the shared surface stays out of it.
    QObject::connect(vue, &QPrintPreviewWidget::paintRequested, &fenêtre, [&](QPrinter* p) {
        ImprimanteQt surface(p);
        aperçu(surface);
        surface.fn_TermineDocument();
    });
    auto* boutons = new QDialogButtonBox(&fenêtre);
    auto* imprimer = fn_Nommé(boutons->addButton(QStringLiteral("&Imprimer"), QDialogButtonBox::AcceptRole),
                              QStringLiteral("btn_imprimer"));
    fn_Nommé(boutons->addButton(QStringLiteral("&Annuler"), QDialogButtonBox::RejectRole),
             QStringLiteral("btn_annuler"));
    imprimer->setDefault(true);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &fenêtre, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &fenêtre, &QDialog::reject);
    auto* disposition = new QVBoxLayout(&fenêtre);
    disposition->addWidget(vue);
    disposition->addWidget(boutons);
    // A page's height where the screen has it; the buttons stay on the screen whatever its size.
    const QSize cadre(16, 40);
    // With a work area of 1366 by 728, the limit is 1350 by 688 and the window becomes 900 by 688.
    fenêtre.resize(QSize(900, 1000).boundedTo(fn_ZoneDeTravail(QGuiApplication::primaryScreen()).size() - cadre));
    vue->fitInView();
    return fenêtre.exec() == QDialog::Accepted;
}

// Qt's print dialog, in its setup form: a printer (or a PDF file), paper, orientation, copies, duplex.
class ChoixImprimanteQt final : public ChoixImprimante {
public:
    // All the choices are made on a local QPrinter, so returning false at either step leaves the
    // surface's settings as they were. The options argument is not used: the dialog takes the same
    // form for each value.
    bool fn_Choisis(QWidget* propriétaire, Imprimante& imprimante, int, const DessinAperçu& aperçu) override {
        QPrinter printer(QPrinter::HighResolution);
        // Printing to a file proposes the document's own file; the printer in use, if any, stays chosen.
        printer.setOutputFileName(imprimante.fn_FichierProposé());
        if (imprimante.fn_FichierSortie().isEmpty()) printer.setPrinterName(imprimante.fn_NomPériphérique());
        // The surface keeps the paper size as the number of a QPageSize id; the value written back
        // after the dialog uses the same numbering.
        printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(imprimante.fn_FormatPapier())));
        printer.setPageOrientation(imprimante.fn_Orientation() == Orientation::Paysage ? QPageLayout::Landscape
                                                                                       : QPageLayout::Portrait);
        // Only yes or no is carried. On the way back, each duplex mode other than DuplexNone
        // counts as double-sided, so the choice between long and short edge is not kept.
        printer.setDuplex(imprimante.fn_RectoVerso() ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
        printer.setCopyCount(imprimante.fn_Copies());

        QPrintDialog dialogue(&printer, propriétaire);
        dialogue.setWindowTitle(QStringLiteral("Quinola - Choix de l'imprimante"));
        // The drawing code always receives the whole job, so the choices that would print a part
        // of it are turned off.
        dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialogue.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialogue.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        // The preview button needs both a drawing from the caller and a Qt button box inside the
        // dialog. A native system dialog has no such box, and the step then runs without a
        // preview.
        bool aperçuDemandé = false;
        if (aperçu)
            if (auto* boutons = dialogue.findChild<QDialogButtonBox*>()) {
                auto* b = fn_Nommé(
                    boutons->addButton(QStringLiteral("A&perçu avant impression..."), QDialogButtonBox::ActionRole),
                    QStringLiteral("btn_aperçu"));
                QObject::connect(b, &QPushButton::clicked, &dialogue, [&] {
                    // Accepting the dialog makes it apply its settings to the printer, which the
                    // preview needs for its pages. The flag tells this way out from a plain
                    // confirmation.
                    aperçuDemandé = true;
                    dialogue.accept();
                });
            }
        if (dialogue.exec() != QDialog::Accepted) return false;
        // From the preview the operator prints, or gives up: then nothing changes.
        if (aperçuDemandé && !fn_Aperçu(propriétaire, printer, aperçu)) return false;

        // The settings chosen; one the printer refuses is skipped.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            imprimante.Règle_FichierSortie(printer.outputFileName());
        else
            imprimante.fn_ChoisisImprimante(printer.printerName());
        imprimante.Règle_Copies(printer.copyCount());
        imprimante.Règle_RectoVerso(printer.duplex() != QPrinter::DuplexNone);
        imprimante.Règle_Orientation(printer.pageLayout().orientation() == QPageLayout::Landscape
                                         ? Orientation::Paysage
                                         : Orientation::Portrait);
        imprimante.Règle_FormatPapier(static_cast<int>(printer.pageLayout().pageSize().id()));
        return true;
    }
};

// Neither pointer owns its object, so what is installed must outlive its use. Null selects the
// real one, and installing null goes back to it.
Imprimante* g_Imprimante = nullptr;
ChoixImprimante* g_Choix = nullptr;

}  // namespace

void Installe_Imprimante(Imprimante* imprimante) { g_Imprimante = imprimante; }

namespace {

std::unique_ptr<ImprimanteQt> g_Réelle;

}  // namespace

Imprimante& G_Imprimante() {
    if (g_Imprimante) return *g_Imprimante;
    if (!g_Réelle) {
        // The clean-up is registered along with the creation, once for the object built here. A
        // reference obtained from this function must not be used after the application object is
        // gone.
        g_Réelle = std::make_unique<ImprimanteQt>();
        // The printer goes with the application, while the printing system is still there.
        qAddPostRoutine([] { g_Réelle.reset(); });
    }
    return *g_Réelle;
}

void Installe_ChoixImprimante(ChoixImprimante* choix) { g_Choix = choix; }

ChoixImprimante& G_ChoixImprimante() {
    static ChoixImprimanteQt réel;
    return g_Choix ? *g_Choix : réel;
}

// The name is set before the dialog opens because the dialog asks the surface for its proposed
// file. It stays set after a cancel.
bool Choisis_Imprimante(QWidget* propriétaire, const QString& document, int options, const DessinAperçu& aperçu) {
    Imprimante& imprimante = G_Imprimante();
    imprimante.Règle_Document(document);
    return G_ChoixImprimante().fn_Choisis(propriétaire, imprimante, options, aperçu);
}
