#pragma once
#include "aftersale/creditos/CreditoDevolucao.h"
#include "frame/forms/MdCadastro.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The credit registries of returned goods: customers' (TFrmCdDevolucao) and suppliers'
// (TfrmCdCreditoForn) share this screen, told apart by their side.
class TFrmCdDevolucao : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdDevolucao(QWidget* parent = nullptr, zv::posvenda::LadoCredito lado = zv::posvenda::LadoCredito::Cliente);

    QLineEdit* EditcdLancto;
    QDateEdit* DtLancto;
    QComboBox* CBxNmFunc;
    QLineEdit* EdtCdFunc;
    QComboBox* CbxNome;
    QLineEdit* EdtCdCliente;
    QLineEdit* EdtValor;
    QLineEdit* edtSaldo;
    QPlainTextEdit* mmObs;
    QRadioButton* Rb80Colunas;
    QRadioButton* Rb40Colunas;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QLabel* LblA;
    QLabel* LblListados;

    void BtnMdImprimirClick() override;
    void BtnMdAlterarClick() override;
    void CmbConsultaClick() override;
    // The shown credit's receipt: the one-page report ("80 Colunas") or the narrow printer's slip.
    void ImprimeComprovante();
    // The listed credits as a report; an empty list is told and nothing printed.
    void ImprimeLista();

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;

private:
    zv::posvenda::TDadosCredito dadosDaTela() const;
    zv::posvenda::TFiltroCredito filtroDaLista(int campoFiltro, const QString& texto) const;
    void preencheListas();

    zv::posvenda::LadoCredito m_lado;
    zv::posvenda::TDadosCredito m_carregado; // the credit the data page shows as read (a change rewrites it)
};

// The suppliers' twin.
class TfrmCdCreditoForn : public TFrmCdDevolucao {
    Q_OBJECT
public:
    explicit TfrmCdCreditoForn(QWidget* parent = nullptr)
        : TFrmCdDevolucao(parent, zv::posvenda::LadoCredito::Fornecedor)
    {
    }
};
