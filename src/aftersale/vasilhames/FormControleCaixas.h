#pragma once
#include "frame/forms/MdCadastro.h"

#include <functional>
#include <optional>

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

    void BtnDevolverClick();
    // A double click in the returns grid: deletes that return line.
    void DbGridDevolvidosDblClick(int linha);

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
    QString m_carregado; // the loan the data page shows
};
