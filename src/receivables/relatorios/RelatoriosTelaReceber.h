#pragma once
#include <QObject>

class QAction;
class QPushButton;
class TFrmReceber;
class TPaginaRelReceber;

namespace zv::receber {

// What the receivables screen gets from its reports: the print page (TPaginaRelReceber), the batch
// settlement of one due date ("&Baixas2...", through baixasPorData()) and the report of the sales
// behind the listed receivables ("Imprimir as vendas relacionadas...", F11 on the list).
class TRelatoriosReceber : public QObject {
    Q_OBJECT
public:
    explicit TRelatoriosReceber(TFrmReceber* tela);

    // "&Baixas2...": tag 26 mode "B", then the registered dialog; the screen's document again.
    void BitBtn1Click();
    // F11: the items of the listed launches (Yes) or of the current one (No) of the row's person.
    void Relatrio1Click();
    // Enabled while a dialog is registered and the card filter is off.
    void habilitaBaixas2();

    TPaginaRelReceber* pagina;
    QPushButton* BitBtn1;
    QAction* Relatrio1;

private:
    TFrmReceber* m_tela;
};

// Adds them to a receivables screen (the menu's factory does it for every screen it opens).
TRelatoriosReceber* anexaRelatoriosReceber(TFrmReceber* tela);
// Those of a screen; null when none were added.
TRelatoriosReceber* relatoriosReceber(QObject* tela);

} // namespace zv::receber
