#pragma once
#include "receipt/entrada/TelaEntrada.h"

#include <optional>

class QScrollArea;
class TProdutoAlterado;

// "Registro de lançamentos de entrada ( preferencialmente dar entrada pelo XML )": the goods
// receipt of a supplier's (or customer's, branch's …) document. The screen is a coordinator: it
// builds its pages (the header TCabecalhoEntradaTela, the item panel PaginaItem with its handlers
// TItemEntradaTela, the payment buttons PaginaPagamento, the reopening PaginaReabertura), keeps the
// record state, the item grid and the save without a payment part, and wires the base form's
// handlers to the pages. The rules run over widget-free units (VerificacoesEntrada,
// GravacaoEntrada, TLotesTemporarios); the freight-bill form, the batch dialog, the
// return-commission dialog and the prints are the slots of GanchosEntrada.
class TFrmEntradas : public zv::recebimento::TTelaEntrada {
    Q_OBJECT
public:
    explicit TFrmEntradas(QWidget* parent = nullptr);
    ~TFrmEntradas() override;

    // The entry kinds of CbxTipo, by index (0 "Nota Fiscal de Compra" … 7 "Garantia Fornecedor").
    static QStringList NomesTipos();
    // The 65 titles of the item grid.
    static QStringList TitulosGrade();

    // The data panels ("Dados da nota", the base's product row, "Item", "Custos e preços do item")
    // scroll together when the work area is too small for them.
    QScrollArea* SbxPaineis = nullptr;

    // Person combos for the current kind and the product list.
    void MontaCombo();
    void AtualizaCombProdutos();

    // TTelaEntrada
    void Cancelar() override;
    void CarregarItensGrid() override;
    int AcrescentaItemEntrada(const TItensEntrada& item) override;
    TEntrada getEntrada() override;
    QList<zv::recebimento::ProdutoAntesDepois> CarregaCDSProduto() override;
    bool confereParaPagamento() override;
    std::map<QString, double> quantidadesGrade() const override;

    bool ConfereCFOP(const QString& cfop);
    void ExibirLotes1Click();
    // One item into one grid row and its 65 cells.
    void PreencherItemGrid(const TItensEntrada& item, int linha);
    QStringList CelulasItem(const TItensEntrada& item) const;
    // vAlteracao from the rows' flags; the items' IPI as "0,00".
    void VerificaAlteracao();
    QString SomaIpiItens() const;
    // Grid click (an XML row into the panel), double-click (deleting a row), the pop-up entries.
    void SgDadosClick();
    void SgDadosDblClick();
    void NfeProdutosNaoEncontrados();
    void ImportarPelaChave();

    // The base form's handlers, handed to the pages.
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;
    void CbxNomeChange() override;
    void CbxCdNomeChange() override;
    void CbxDescricaoChange() override;
    void EdtQtdExit() override;
    void EdtDescontoExit() override;
    void EdtTotalExit() override;
    void BtnAvistaClick() override;
    void BtnCartaoClick() override;
    void BtnChequeClick() override;
    void BtnAprazoClick() override;

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaGrade();
    void ligaGrade();
    void montaRolagem();
    void ligaEntrada();
    // The header's tax fields and the items' sums, for the warnings of both saves.
    zv::recebimento::FiscaisEntrada fiscaisDaTela() const;
    // The typed totals against the items, for the check of both saves.
    zv::recebimento::TotaisEntrada totaisDaTela() const;
    // A purchase's row with a negative margin (a consumption item apart) is made the current row.
    bool haLucroNegativo();
    bool verificaModeloTela();

    // The answers of the save without a payment part to "launch the freight bill / the ICMS ST
    // now?", kept between attempts ("S"/"N").
    QString m_respostaFrete = QStringLiteral("N");
    QString m_respostaSubstituto = QStringLiteral("N");
};
