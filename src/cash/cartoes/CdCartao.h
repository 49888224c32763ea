#pragma once
#include "cash/cartoes/GravacaoCartao.h"
#include "domain/cartao/DadosCartao.h"
#include "frame/forms/MdCadastro.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace zv::cadastros {
class TCidadesEstado;
}

// The card brands the store accepts (Cartao with its Pessoa row): rates by card transaction type,
// the terms the administrator takes to pay, the network code in the card-terminal numbering, the
// administrator that runs the brand, and two tables of rates by number of instalments on the third
// page (shown only while one of them is open). The administrator's CNPJ and address are shown,
// never written here.
class TFrmCdCartao : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdCartao(QWidget* parent = nullptr);

    // --- Data page ---
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    QCheckBox* CkbCartao; // "Desativar"
    QLineEdit* EdtTaxa;   // 10
    QLineEdit* Edt11;
    QLineEdit* Edt12;
    QLineEdit* Edt13;     // hidden
    QLineEdit* Edt20;
    QLineEdit* Edt21;     // 21 to 25 hidden
    QLineEdit* Edt22;
    QLineEdit* Edt23;
    QLineEdit* Edt24;
    QLineEdit* Edt25;
    QLineEdit* Edt40;     // hidden
    QLineEdit* Edt41;     // hidden
    QLineEdit* EdtVencimento;        // credit term
    QLineEdit* edtVencimentoDebito;  // debit term
    QLineEdit* EdtVencto;            // due day
    QLineEdit* EdtMaquina;           // hidden
    QLineEdit* EdtTEF;
    QLabel* LblTabelaTEF;
    QComboBox* cbxAdm;
    QLineEdit* MskCgc;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QComboBox* CbxEstado;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio; // hidden
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QToolButton* SBtnTelefone;
    QPushButton* btnParceladoLoja;
    QPushButton* btnParceladoADM;

    // --- Per-instalment rate page ---
    QLineEdit* EdtBandeira;
    QTableWidget* StringGrid1;
    QPushButton* btnSalvarTaxas;
    // 1 = the store's table, 2 = the administrator's (the kind last opened).
    int tipoParcelamento = 1;

    // --- Handlers ---
    void FormActivate() override;
    void DBGrid1DblClick() override;
    void PgCtrolMdCadastroChange() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdSalvarClick() override;
    void Help1Click() override;
    void cbxAdmChange();
    void CbxTelefoneClick();
    void SBtnTelefoneClick();
    void CbxEstadoChange();
    void btnParceladoLojaClick() { abreTaxasParcela(zv::dominio::TParcelamentoCartao::Loja); }
    void btnParceladoADMClick() { abreTaxasParcela(zv::dominio::TParcelamentoCartao::Administradora); }
    void btnSalvarTaxasClick();

    // The administrator chosen in cbxAdm (its code, the second field of "name | code"); 0 for none.
    int administradoraEscolhida() const;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaDados();
    void montaTaxas();
    void montaLista();
    void ligaSaidas();
    QLineEdit* campoTaxa(const char* nome);
    // The rate box left: empty is 0, then two decimals; a text that is not a number is refused.
    bool saidaTaxa(QLineEdit* campo);
    void saidaVencto();
    void preencheAdministradoras();
    void selecionaAdministradora(int codigo);
    // The administrator's CNPJ, address and phones into the page.
    void mostraAdministradora(int codigo);
    void mostraEstadoCidade(const QString& uf, const QString& cidade);
    // Fills the phone list with the numbers of `cdPessoa`, each once, the first shown.
    void carregaTelefones(int cdPessoa);
    void abreTaxasParcela(zv::dominio::TParcelamentoCartao tabela);
    void IniciaGradeTaxas();
    void CarregaTaxasParcela();
    void escondePaginaTaxas();
    zv::dominio::TDadosCartao dadosDaTela() const;
    int codigoMostrado() const;

    QList<QLineEdit*> m_taxas; // every rate box, in the order of the transaction types
    QList<std::pair<QString, QString>> m_telefones; // number and extension of the phone list
    zv::cadastros::TCidadesEstado* m_cidades = nullptr;
    bool m_saindo = false;
    bool m_tentouGravar = false; // the save reached the write
    // The brand shown and the rate grid open, as loaded: their saves write only what differs.
    zv::caixa::cartoes::CopiaCartao m_carregado;
    zv::caixa::cartoes::TaxasCarregadas m_taxasCarregadas;
};
