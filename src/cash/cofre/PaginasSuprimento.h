#pragma once
#include "cash/cofre/ConsultasCofre.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TGrupoOpcoes;

namespace zv::caixa {

// How a save of these pages ended: stopped by a check (the page stays in editing with what was
// typed) or done, written or not (the screen resets the page and its buttons).
enum class FimGravacao { Parou, Terminou };

// "Realizar Suprimentos ou Sangrias": a supply to, or a withdrawal from, an operator's till.
class TPaginaSuprimento : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaSuprimento(QWidget* parent = nullptr);

    // The operators offered: every active user at first; the screen gives the period's after a change of period.
    void defineOperadores(const QList<ItemCodigo>& operadores);
    // Unlocks the fields (New) or clears and locks them (Cancel, after a save).
    void HabilitaCampos();
    void DesabilitaCampos();
    // The screen's reset: the amount back to "0,00".
    void zera();
    // "&Salvar" on this page.
    FimGravacao Salva();
    // "&Salvar" of the screen: the amount's exit moves the focus there when it is enabled.
    QPushButton* botaoSalvar = nullptr;

    // The reason's input box (tests answer it); none when cancelled.
    using PedeMotivo = std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
    static PedeMotivo& pedeMotivo();

    QDateEdit* DtTransf;
    TGrupoOpcoes* RgOpcoes;
    QComboBox* CbxCaixa;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QDateEdit* DtInicio;  // the period of the printed lists
    QDateEdit* DtFim;
    QPushButton* BitBtn1; // "Imprimir Sangrias"
    QPushButton* btn1;    // "Imprimir Suprimentos"
    QPlainTextEdit* Memo1;

private:
    void CbxCaixaChange();
    void Edit3Exit();
};

// "Lançamentos no Cofre": a credit or debit of the safe itself, optionally against a bank account.
class TPaginaLancamentoCofre : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaLancamentoCofre(QWidget* parent = nullptr);

    // Shows the bank group and fills its banks when bank control is on; hides it otherwise.
    void preparaBancos(bool controleBancario);
    void HabilitaCampos();
    void DesabilitaCampos();
    FimGravacao Salva();

    QDateEdit* DTData;
    TGrupoOpcoes* RGCredDeb;
    TGrupoOpcoes* RgEspecie;
    QLineEdit* EdtHistorico;
    QLineEdit* EdtValor;
    QGroupBox* GBBanco;
    QComboBox* CbnmBanco;
    QComboBox* CbConta;
    QLineEdit* EdtCdBanco;
    QPlainTextEdit* Memo2;

private:
    void CbnmBancoChange();
    void limpaBanco();
};

} // namespace zv::caixa
