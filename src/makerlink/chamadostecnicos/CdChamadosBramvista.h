#pragma once
#include "makerlink/chamadostecnicos/CadastroChamados.h"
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
class TFrmCdChamadosBramvista : public TFrmCadastroChamados {
    Q_OBJECT
public:
    explicit TFrmCdChamadosBramvista(QWidget* parent = nullptr);

    // Data page.
    QLineEdit* EdtHoraEncerramento;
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
    QGroupBox* GbContrato;
    QLineEdit* EdtContrato;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QLineEdit* EdtEquipamento;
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

    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void RGItemsClick();
    void CBClienteChange() override;

    QSize sizeHint() const override;

protected:
    void FormActivate() override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaDados();
    void montaImpressao();
    void iniciaBaixa() override;
    void limpaCliente();
    TLinhaChamado chamadoDaTela() const;
    void enviaEmail(zv::chamadostecnicos::ModoEmailChamado modo);

    QList<TItemChamado> m_itens; // the materials loaded with the call
};
