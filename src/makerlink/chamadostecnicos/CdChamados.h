#pragma once
#include "makerlink/chamadostecnicos/CadastroChamados.h"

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
class TFrmCdChamados : public TFrmCadastroChamados {
    Q_OBJECT
public:
    explicit TFrmCdChamados(QWidget* parent = nullptr);

    // Data page.
    QComboBox* CBcdProduto;
    QComboBox* CBnmProduto;
    QLineEdit* EdtQtd;
    QComboBox* CBTipoSaida;
    QPushButton* BTnIncluir;
    QPushButton* BTnExcluir;
    QCheckBox* CheckBox1;
    QLineEdit* EdtValorChamado;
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

    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void BTnIncluirClick();
    void BTnExcluirClick();
    void RGItemsClick();

    QSize sizeHint() const override;

protected:
    void FormActivate() override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaDados();
    void montaImpressao();
    void preencheListas() override;
    void iniciaBaixa() override;
    QList<TItemChamado> itensDaGrade() const;
    TLinhaChamado chamadoDaTela() const;
    // The time edits' exit check: empty becomes "00:00:00"; an unreadable time warns and keeps the focus.
    bool confereHora(QLineEdit* campo);
    bool confereData(QLineEdit* campo);
    void imprime(int cdChamado);
    void preencheTipos();
};
