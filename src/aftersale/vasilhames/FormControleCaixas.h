#pragma once
#include "aftersale/vasilhames/ControleVasilhames.h"
#include "frame/forms/MdCadastro.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Controle de Vasilhames": the loans of returnable containers with their balances, their returns
// and the return of one loan or of all open loans of a customer.
class TFrmControleCaixas : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmControleCaixas(QWidget* parent = nullptr);

    QRadioButton* RbFiltroLancamento;
    QRadioButton* RbFiltroCliente;
    QComboBox* CbxCliente1;
    QLineEdit* EdtCdPessoa1;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QComboBox* RGSaldo;
    QLabel* LblListados;
    QLabel* LblTotais;
    QLineEdit* EdtLancamento;
    QComboBox* CbxCliente;
    QLineEdit* EdtCdPessoa;
    QDateEdit* DtEmprestimo;
    QLineEdit* EdtQtdEmprestada;
    QLineEdit* EdtQtdDevolvida;
    QLineEdit* EdtQtdSaldo;
    QTableWidget* DbGridDevolvidos;
    QPushButton* BtnDevolver;
    // The print page.
    QLineEdit* edtLcto1;
    QComboBox* CbxCliente2;
    QLineEdit* EdtCdPessoa2;
    QTableWidget* SGClientes;
    QRadioButton* RbDataEmprestimo;
    QRadioButton* RbDataDevolucao;
    QDateEdit* DtInicial1;
    QDateEdit* DtFinal1;
    QComboBox* RgSaldo2;
    QCheckBox* CbxMostrarDevolucoes;
    QCheckBox* CbxResumido;

    void BtnDevolverClick();
    // A double click in the returns grid: deletes that return line.
    void DbGridDevolvidosDblClick(int linha);
    // A double click in the print page's customer grid marks or unmarks the customer.
    void SGClientesDblClick(int linha);
    // The detailed or summary report from the print page's choices (tag 258 "I").
    void BtnMdImprimirClick() override;

    // The three-button question and the quantity box (tests answer them).
    std::function<int()> perguntaDevolucao;                       // 0 Deste, 1 Todos, 2 Cancelar
    std::function<std::optional<QString>()> pedeQuantidade;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;
    void PgCtrolMdCadastroChange() override;

private:
    void preencheClientes();
    void carregaDevolucoes();
    void atualizaTotais();
    void montaPaginaImpressao();
    void preencheDevedores();
    QString m_carregado; // the loan the data page shows
    zv::posvenda::TEmprestimoVasilhame m_copia; // that loan as listed: a change writes only what differs from it
    QList<int> m_marcados; // the customers marked in the print page's grid, in grid order
};
