#pragma once
#include "domain/compras/Cotacao.h"
#include "frame/forms/TelaMdi.h"
#include "products/consulta/ConsultaProduto.h"
#include "purchasing/cotacao/ConsultasCotacao.h"
#include "purchasing/cotacao/PlanilhaCotacao.h"
#include "purchasing/cotacao/ResultadoCotacao.h"
#include "purchasing/cotacao/SelecaoProdutos.h"
#include "purchasing/cotacao/paginas/TelaCotacao.h"

#include <array>

namespace zv::compras {
class PaginaColeta;
class PaginaResultado;
} // namespace zv::compras

// "Cotação de preços": the buyer lists products and the suppliers asked for prices (letters A to
// Z without W and Y), types or imports each supplier's price and IPI, stores the quotation, sees
// the lowest, second and third offers per product and turns the lowest into purchase orders.
//
// The screen is a coordinator of its pages (cotacao/paginas/): it builds the header and the
// button column, creates the collection page (pgColeta) and the three result pages (pgResultados)
// once, keeps the quotation loaded or saved here, loads, saves, deletes, prints and exports it,
// and hands every other field's exit and key to the collection page.
class TFrmCotacao : public zv::compras::TelaCotacao {
    Q_OBJECT
public:
    explicit TFrmCotacao(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The pages.
    zv::compras::PaginaColeta* pgColeta = nullptr;
    std::array<zv::compras::PaginaResultado*, 3> pgResultados{};

    void RgTipoClick();
    void CarregaCotacao();
    void BtnConfirmarClick();
    void BtnAprazoClick();
    void BtnCancelarClick();
    void PageControl1Change(int pagina);
    void BtnCompraClick();
    void BtnExportarClick();
    void btnImportarClick();
    void SelecionaProdutosClick();
    void BtnCartaoClick();

    // The collection page's handlers, by their names (tests drive them).
    void BtnAddClick();
    void BitBtn2Click();
    void EdtCdProdutoEnter();
    void EdtQtdExit();
    void StringGrid1DblClick(int linha);
    void StringGrid1Exit();
    void importaSelecionado(const zv::compras::TProdutoSelecao& p);

    // The screen's quotation as typed (numbers that do not read count as 0).
    TCotacao cotacao() const;
    // The quotation loaded or saved here (0: none); only it is ever replaced or deleted.
    int carregada() const { return m_carregada; }
    const zv::compras::TResultadoCotacao& resultado() const { return m_resultado; }

    // zv::cadprodutos::ChamadorConsultaProduto
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;
    void consultaFechada() override;

    void aplicaBotoes() override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void ProximaCotacao();
    void LimpaTela();
    void mostra(const TCotacao& c);
    void mostraPrecos(const TCotacao& c);
    bool grava();
    int numeroMostrado() const;
    zv::compras::TCabecalhoPlanilha cabecalho() const;
    void exportaPrimeiraPagina();
    QList<zv::compras::TLinhaResultado> linhasColeta() const;

    zv::compras::TResultadoCotacao m_resultado;
    int m_carregada = 0;
    // The quotation as loaded: its save writes only what the user changed from it.
    std::optional<TCotacao::Copia> m_copia;
};
