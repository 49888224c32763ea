#pragma once
#include "people/clientes/ConsultaClientes.h"
#include "people/clientes/GravacaoCliente.h"
#include "people/pessoas/TelaPessoa.h"

#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TGrupoOpcoes;
struct TEnderecoCEP;

// The customer registry ("Cadastro de Clientes"): persons of role "C" with their Cliente row.
// The person block, its load, read and save chain come from TFrmCdPessoa over the customer's
// field table (clientes::ficha()). The list page filters and colours the customers
// (CdClienteLista.cpp), the data page and the due-days page hold the fields (CdClienteTela.cpp)
// with their rules while typing (CdClienteCampos.cpp); the customer's own fields and the chain's
// hooks are here.
class TFrmCdCliente : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TFrmCdCliente(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    TGrupoOpcoes* RGTipoCliente;
    QCheckBox* CkRestincao;
    QCheckBox* ChkBTpcliente;
    QComboBox* CBTpCliente;
    QLineEdit* EdtcdTpCliente;
    QDateEdit* dtData1;
    QDateEdit* dtData2;
    QLabel* LblA;
    QLabel* LblTextoFiltro;

    // --- Data page (the person block is the base's) ---
    QLineEdit* EdtLimite;
    QCheckBox* CkVista;
    QCheckBox* CkAtacado;
    QCheckBox* ckbIsento;
    QComboBox* CbBtpCli;
    QComboBox* CbxRegiao;
    QComboBox* cbxTabelaPreco;
    QToolButton* SBtnCep;
    QPushButton* BtBtnMapa;
    QLineEdit* EdtEmail_Danfe;
    QComboBox* CbxVendedor;
    QLineEdit* MskInscricao2;
    QCheckBox* ckbIndIEDest;
    QLineEdit* MskInscricaoMunic;
    QLineEdit* EdtSUFRAMA;
    QLineEdit* edtComissao;
    QLineEdit* EdtDescVista;
    QLineEdit* EdtDescPrazo;
    QCheckBox* ckRestricao;
    QLineEdit* EdtMotivo;
    QLineEdit* EdtLocalizacao;
    QLineEdit* EdtPrevenda;
    QLineEdit* EdtFormaReceb;
    // The hidden codes behind the combos.
    QLineEdit* EdtCdTipo;
    QLineEdit* EdtCdRegiao;
    QLineEdit* EdtCdTabelaPreco;
    QLineEdit* EdtCdVendedor;

    // --- Due-days page ("&Vencimentos") and the pages of the maintenance contracts ---
    QWidget* TBSheetVencimentos;
    QWidget* TBSheetContratos;
    QWidget* TBSheetRelatorios;
    TGrupoOpcoes* RgTpVencimento;
    QLineEdit* EdtDias;
    QLineEdit* EdtDia2;
    QLabel* LblDias;
    QLabel* LblDia2;
    QLabel* LblClienteVenc;
    QLabel* LblAtualizado;
    QLineEdit* EdtnrCartao;

    // --- Maintenance contracts ("Contratos") and the contract report's filters ("Relatórios"),
    //     shown where the installation keeps contracts ---
    QLineEdit* EdtContrato = nullptr;
    QDateEdit* EdtDataChegada = nullptr;
    QDateEdit* EdtDataSaida = nullptr;
    QLineEdit* EdtVisitas = nullptr;
    QComboBox* CBStatus = nullptr;
    QComboBox* CbxEquipamento = nullptr;
    QLineEdit* EdtNrObjeto = nullptr;
    QLineEdit* EdtRamais = nullptr;
    QLineEdit* EdtEquipamento = nullptr;
    QLineEdit* Edtoutros = nullptr;
    QComboBox* CBTecnico = nullptr;
    QLineEdit* CBCodigoTec = nullptr;
    QPushButton* Button1 = nullptr;
    TGrupoOpcoes* RadioGroup1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TGrupoOpcoes* RadioGroup2 = nullptr;
    QDateEdit* dtInicio = nullptr;
    QDateEdit* dtFim = nullptr;

    // The statement and values of the last listing (the customer report lists from it).
    const ConsultaPreparada& consultaClientes() const { return m_consulta; }

    // What fetches the address of a CEP (the network service by default; tests replace it).
    static std::function<void(const QString& cep, TEnderecoCEP& endereco)>& buscaCep();

    // --- Handlers ---
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void PgCtrolMdCadastroChange() override;
    bool listaMantemAEdicao() const override { return true; }
    void CmbConsultaClick() override;
    void Help1Click() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    void DBGrid1TitleClick(int coluna) override;
    void BtBtnMapaClick();
    void SBtnCepClick();
    // Field rules while typing.
    void RgPessoaDClick();
    void RgTpVencimentoClick();
    void EdtDiasExit();
    void EdtDia2Exit();
    void EdtCepExit();
    void CbBtpCliClick();
    void CbxRegiaoClick();
    void cbxTabelaPrecoClick();
    void cbxTabelaPrecoExit();
    void CbxVendedorClick();
    void ckbIndIEDestClick();
    void ChkBTpclienteClick();
    void CBTpClienteClick();
    // Printing and the contracts (CdClienteContratos.cpp).
    void BtnMdImprimirClick() override;
    void CBTecnicoChange();
    void CbxEquipamentoChange();
    void ComboBox2Change();
    void EdtVisitasExit();
    void Button1Click();

protected:
    void FormCreate() override;
    // The birth-date period's first date focused when it shows, otherwise the search text selected;
    // nothing typed.
    void ativaLista() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void mostraRegistro() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;

    // The chain's hooks (TFrmCdPessoa).
    std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> novosDados() const override;
    void leProprios(zv::cadastros::TDadosCadastroPessoa& d) const override;
    void carregaProprios() override;
    zv::cadastros::TRespostaPessoa verificaPapel(zv::cadastros::TDadosCadastroPessoa& d) override;
    std::optional<QString> perguntaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d) override;
    void aposPerguntaDuplicidade(bool segue) override;
    zv::cadastros::pessoas::TGuardaSped guardaSped(const zv::cadastros::TDadosCadastroPessoa& d) override;
    void restauraDocumento(zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TCopiaPessoa copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa grava(zv::cadastros::TDadosCadastroPessoa& d) override;
    bool podeExcluir(int codigo) override;
    zv::cadastros::TRespostaPessoa excluiPapel(int codigo) override;
    void aposExclusao(bool ok) override;
    void ajustaColunasLista() override;

private:
    // Layout (CdClienteTela.cpp).
    void montaDados();
    void montaVencimentos();
    void montaLista();
    // Field rules (CdClienteCampos.cpp).
    void ligaRegrasCampos();
    QList<QWidget*> camposFisica() const;
    QList<QWidget*> camposJuridica() const;
    void preencheVendedores();
    void aplicaCep(const TEnderecoCEP& endereco);
    void focaNomeOuDias();
    // The contract pages (CdClienteContratos.cpp).
    void montaContratos();
    void preparaContratos();
    void carregaContrato();
    void novoContrato();
    void habilitaContrato(bool habilita);
    zv::cadastros::TContratoCliente contratoDaTela() const;
    void imprimeClientes();
    void imprimeContratos();
    // The list (CdClienteLista.cpp).
    zv::cadastros::FiltroClientes filtroLista() const;

    bool m_contratos = false;   // the installation keeps maintenance contracts
    bool m_conferindoDias = false;
    QString m_ordemClicada;     // the list column the user ordered by
    ConsultaPreparada m_consulta;
    // The values before a change, for the change history and the SPED check.
    QString m_cnpjAntes, m_cpfAntes, m_ufCarregada;
    zv::cadastros::TValoresSped m_antes;
    // The delete: the row shown afterwards and whether it was refused.
    QVariant m_proximoAposExclusao;
    bool m_exclusaoRecusada = false;
    // Carried without a field: head-office customer, single-invoice and no-slip flags.
    QVariant m_cdMatriz;
    int m_faturaUnica = 0;
    int m_naoEmiteBoleto = 0;
};
