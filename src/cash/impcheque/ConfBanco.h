#pragma once
#include "cash/impcheque/ModeloImpCheque.h"
#include "domain/caixa/LayoutChequeBanco.h"
#include "frame/forms/CopiaTela.h"

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Configuração da impressão": the positions of the seven fields of a bank's cheque form, left
// margin ("Margem Esquerda") and top margin ("Margem Superior") in 1/96 inch, one row per field.
// "&Default" proposes the usual positions, "&Testar" previews a sample cheque at the positions
// typed (to calibrate against a printed form before saving), "&Salvar" stores them in the bank's
// row and keeps the dialog open.
class TFrmConfBanco : public QDialog {
    Q_OBJECT
public:
    TFrmConfBanco(int cdBanco, const QString& nmBanco, QWidget* parent = nullptr);

    QLabel* LblBanco;
    QLabel* LblCdBanco;
    // Edit1..Edit7 left margins, Edit8..Edit14 top margins, in field order.
    std::array<QLineEdit*, 7> EdtEsquerda;
    std::array<QLineEdit*, 7> EdtSuperior;
    QPushButton* BitBtn2; // "&Salvar"
    QPushButton* BitBtn1; // "&Default"
    QPushButton* BtnTestar;
    QPushButton* BtnMdSair;

    void BitBtn2Click();
    void BitBtn1Click();
    void BtnTestarClick();

private:
    // The positions typed (design positions where an edit is empty).
    zv::caixa::PosicoesCheque posicoesDigitadas() const;
    // The layout in the fourteen edits (an edit empty for a value never saved).
    void mostraLayout(const std::optional<zv::dominio::LayoutChequeBanco>& layout);
    QString registro() const;
    QWidget* m_margens;
    int m_cdBanco;
    QString m_nmBanco;
    // The layout as the dialog shows it from its read (after a refusal: as stored then; after a save:
    // as saved): "&Salvar" writes only the margins that differ from it.
    TCopiaTela<std::optional<zv::dominio::LayoutChequeBanco>> m_layout;
};
