#pragma once
#include "domain/produtos/DAOLote.h"
#include "frame/forms/MdCadastro.h"
#include "products/comum/AberturaProduto.h"

class QDateEdit;
class QLabel;
class QLineEdit;

// "Cadastro de Lotes": the batches of one product with their totals. A batch is added, its dates,
// description and total changed (the adjustment row takes the difference to what receipts brought
// in) or, when no receipt brought it in, deleted. Opened for one product by the goods-receipt
// screen's batch button (origin "E") or the product registry's (origin "P"); registered under
// "TFrmcdLote". The writes are the domain's TDAOLote, through CadastroLote.
class TFrmcdLote : public TFrmMdCadastro, public zv::cadprodutos::AberturaProduto {
    Q_OBJECT
public:
    explicit TFrmcdLote(QWidget* parent = nullptr);

    // The product (and the opener) whose batches are listed. From a goods receipt the opener first
    // sets the properties "Label13" (the receipt's supplier code) and "LblFabricante" (its
    // manufacturer caption).
    void abreProduto(const zv::cadprodutos::ProdutoAberto& produto) override;
    const QString& origem() const { return m_origem; }

    QLineEdit* EdtLote;
    QLineEdit* EdtDescricao;
    QDateEdit* dtValidade;
    QDateEdit* dtFabricacao;
    QLineEdit* EdtQtd;
    QLineEdit* EdtcdProduto;
    QLineEdit* EdtProduto;
    QLineEdit* EdtcdFabricante;
    QLineEdit* EdtFabricante;
    QLabel* LblCdProduto;
    QLabel* LblReferencia;
    QLabel* LblDescricao;

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdExcluirClick() override;
    void BtnMdCancelarClick() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void TBSheetMdCadastroDadosEnter() override;
    void DBGrid1DblClick() override;
    // Leaving the batch number trims it; a new batch that exists is refused there.
    bool EdtLoteExit();
    // Leaving the quantity rewrites it with the quantity decimals; empty, it asks for it.
    bool EdtQtdExit();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    QVariant Salva() override;
    bool Exclui() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void ConsultarLotes();
    void camposDoProduto(bool novo);
    void rotulosDoProduto();
    bool quantidadeEditavel() const;
    // The batch as the data page holds it.
    TLoteCadastro loteDaTela() const;

    int m_cdProduto = 0;
    // The batch shown, as listed and as the page showed it: a change writes only what differs.
    TLoteCadastro m_lido;
    TLoteCadastro m_mostrado;
    QString m_descricao;
    QString m_origem = QStringLiteral("P");
};
