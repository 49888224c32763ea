#pragma once
#include "frame/forms/MdCadastro.h"
#include "makerlink/chamadostecnicos/CamposChamado.h"
#include "makerlink/chamadostecnicos/ModeloChamado.h"
#include "makerlink/chamadostecnicos/email/MensagemChamado.h"
#include "makerlink/chamadostecnicos/relatorios/RelatoriosChamado.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class TGrupoOpcoes;

// "Cadastro de Chamados" of the installations that e-mail their calls (Quillon.ini [CHAMADOS]
// ComEmail): the plain register's save flow (ModeloChamado with the e-mail variant: kinds
// "Corretiva", "Preventiva", "Remoto" and the closing time) with the chosen customer's address,
// documents, contract and equipment on the data page, the materials hidden (the stored ones are
// kept by every save), every successful insert, settle and change e-mailed to the store with the
// customer in copy, and a print page of its own.
class TFrmCdChamadosBramvista : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdChamadosBramvista(QWidget* parent = nullptr);

    // List page.
    QDateEdit* dtInic;
    QDateEdit* dtFin;
    TGrupoOpcoes* RGStatus;
    TGrupoOpcoes* RGTipo;
    TGrupoOpcoes* RGPubPriv;
    QComboBox* CbnmCliente;
    QLabel* LblListados;
    // Data page.
    QLineEdit* EdtNChamado;
    QDateEdit* DTData;
    QLineEdit* EdtHoraMarcada;
    QLineEdit* EdtHoraEncerramento;
    QComboBox* CBTipo;
    QComboBox* CBStatus;
    QComboBox* CBTecnico;
    QComboBox* CBCodigoTec;
    QComboBox* CBCliente;
    QComboBox* CBCodigocli;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtCep;
    QLineEdit* EdtBairro;
    QComboBox* CbxCidade;
    QComboBox* CbxEstado;
    QComboBox* CbxTelefone;
    QLineEdit* EdtTipoTel;
    QLineEdit* EdtCpf;
    QLineEdit* EdtCNPJ;
    QLineEdit* EdtContato;
    QLineEdit* EdtTipoContrato;
    QGroupBox* GbContrato;
    QLineEdit* EdtContrato;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QLineEdit* EdtEquipamento;
    QPlainTextEdit* MMcausa;
    QPlainTextEdit* MMSolucao;
    QLineEdit* EdtDataChegada;
    QLineEdit* EdtHoraChegada;
    QLineEdit* EdtDataSaida;
    QLineEdit* EdtHoraSaida;
    QTableWidget* SgItemChamado; // hidden: the stored materials, kept by every save
    QPushButton* BtnBaixa;
    // The customer's e-mail address, the copy recipient of the call's mail.
    QString emailCliente;
    // Print page.
    TGrupoOpcoes* RGItems;
    QLineEdit* Edtcons1;
    QComboBox* CBconsulta;
    QComboBox* CBCodigo;
    QComboBox* CBFuncionario;
    QComboBox* CBcdFuncionario;
    QDateEdit* DTInicial;
    QDateEdit* DTFinal;
    TGrupoOpcoes* RGSituacao;
    TGrupoOpcoes* RadioGroup1;
    TGrupoOpcoes* RgPeriodo;

    const zv::chamadostecnicos::ModeloChamado& modelo() const { return m_modelo; }

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void DBGrid1DblClick() override;
    void BtnBaixaClick();
    void RGItemsClick();
    void CBClienteChange();

    QSize sizeHint() const override;

protected:
    void FormActivate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaLista();
    void montaDados();
    void montaImpressao();
    void preencheListas();
    void limpaCliente();
    zv::chamadostecnicos::CamposDadosChamado camposDados() const;
    TLinhaChamado chamadoDaTela() const;
    void enviaEmail(zv::chamadostecnicos::ModoEmailChamado modo);
    zv::chamadostecnicos::FiltroListaChamados filtroLista(int campoFiltro, const QString& texto) const;

    zv::chamadostecnicos::ModeloChamado m_modelo;
    QList<TItemChamado> m_itens; // the materials loaded with the call
};
