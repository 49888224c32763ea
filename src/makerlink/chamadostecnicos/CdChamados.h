#pragma once
#include "frame/forms/MdCadastro.h"
#include "makerlink/chamadostecnicos/CamposChamado.h"
#include "makerlink/chamadostecnicos/ModeloChamado.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class TGrupoOpcoes;

// "Cadastro de Chamados": the visits of the store's technicians to customers, scheduled, settled,
// changed, deleted, listed and printed. The save flow is ModeloChamado's (rights of tag 823, the
// clash, one transaction per save); the materials are written only by the save, so a material
// removed from the grid comes back on "Cancelar".
class TFrmCdChamados : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdChamados(QWidget* parent = nullptr);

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
    QComboBox* CBTipo;
    QComboBox* CBStatus;
    QComboBox* CBTecnico;
    QComboBox* CBCodigoTec;
    QComboBox* CBCliente;
    QComboBox* CBCodigocli;
    QLineEdit* EdtContato;
    QLineEdit* EdtTipoContrato;
    QPlainTextEdit* MMcausa;
    QPlainTextEdit* MMSolucao;
    QLineEdit* EdtDataChegada;
    QLineEdit* EdtHoraChegada;
    QLineEdit* EdtDataSaida;
    QLineEdit* EdtHoraSaida;
    QTableWidget* SgItemChamado;
    QComboBox* CBcdProduto;
    QComboBox* CBnmProduto;
    QLineEdit* EdtQtd;
    QComboBox* CBTipoSaida;
    QPushButton* BTnIncluir;
    QPushButton* BTnExcluir;
    QCheckBox* CheckBox1;
    QLineEdit* EdtValorChamado;
    QPushButton* BtnBaixa;
    // Print page.
    TGrupoOpcoes* RGItems;
    TGrupoOpcoes* RGSituacao;
    QDateEdit* DTInicial;
    QDateEdit* DTFinal;
    QLineEdit* Edtcons1;
    QComboBox* CBconsulta;
    QComboBox* CBCodigo;
    QComboBox* CBFuncionario;
    QComboBox* CBcdFuncionario;
    QListWidget* CheckListBox1;

    const zv::chamadostecnicos::ModeloChamado& modelo() const { return m_modelo; }

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void DBGrid1DblClick() override;
    void BtnBaixaClick();
    void BTnIncluirClick();
    void BTnExcluirClick();
    void RGItemsClick();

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
    void mostraItens(const QList<TItemChamado>& itens);
    QList<TItemChamado> itensDaGrade() const;
    zv::chamadostecnicos::CamposDadosChamado camposDados() const;
    TLinhaChamado chamadoDaTela() const;
    // The time edits' exit check: empty becomes "00:00:00"; an unreadable time warns and keeps the focus.
    bool confereHora(QLineEdit* campo);
    bool confereData(QLineEdit* campo);
    void imprime(int cdChamado);
    void preencheTipos();

    zv::chamadostecnicos::ModeloChamado m_modelo;
};
