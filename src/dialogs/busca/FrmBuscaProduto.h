#pragma once
#include "dialogs/busca/FormBusca.h"
#include "dialogs/busca/FrmConsultaEspecificacao2.h"
#include "domain/produtos/ListaProdutos.h"
#include "domain/produtos/Produto.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QModelIndex;
class TContagemProdutos;
class QPushButton;
class QTimer;

// "Pesquisar Produto": picks a product from the product list (ListaProdutosVORN) in eight search
// modes (F2…F9, Ctrl+P), by item type and active-only. With the store's search optimisation on
// ("S") the search waits 500 ms after the last key released in the filter box. F8 lists the
// current product's similar products, F10 registers a sale lost for lack of stock, F12 opens the
// product details window. The mode, type, text, active-only box and current product are
// kept in Quillon.ini (section "FormBuscaProduto") between openings.
// A search loads the list's first screen at once; when more rows may follow, their count runs on a
// thread of its own (TContagemProdutos) and "Listados--> " shows the rows loaded and "+" until the
// exact number arrives. A count of an earlier search arriving late is dropped.
class TFormBuscaProduto : public TFormBusca, public TListaEspecificacao {
    Q_OBJECT
public:
    // `resultado` receives the picked product (none until a pick). `cdOperador` is written with
    // lost sales; `tipoComposicao` is kept and not used. Runs one search with the opening settings.
    TFormBuscaProduto(QWidget* pai, std::optional<TDOMProduto>* resultado, const QString& cdOperador,
                      const QString& tipoComposicao, bool somenteProdutos);
    ~TFormBuscaProduto() override;

    // Components, by their names (the filter box, list and count come from TFormBusca).
    TGrupoOpcoes* RadioGroup1;
    QComboBox* CBxTpItem;
    QLabel* LblTpItem;
    QCheckBox* CheckBox1;
    QPushButton* BtnPrimeiro;
    QPushButton* BtnAnterior;
    QPushButton* BtnProximo;
    QPushButton* BtnUltimo;
    QPushButton* BtnSair;
    QTimer* TimerRealizarPesquisa;
    QAction* MiSimilares;
    QAction* MiVendaPerdida;
    QAction* MiEspecificacao;
    QAction* MiLimpaTexto;

    // The search mode's option number of each entry of RadioGroup1.
    static int opcaoDoModo(int indice);
    // The decimals of the prices for the configured ones: 1 to 7 as configured, 2 for any other.
    static int casasDoPreco(int casas);
    // A price as the list shows it for the configured decimals (decimal comma, "#0.000").
    static QString textoPreco(const QVariant& valor, int casas);
    // The lost-sale quantity of an answer: cut to 14 characters, only digits, commas and periods,
    // periods as commas, cut to 14; read as a decimal. None when nothing is left or it is no number.
    static std::optional<double> quantidadeVendaPerdida(const QString& resposta);
    // What asks for the lost-sale quantity (an input box; tests replace it, an empty function
    // restores it). None: cancelled.
    static void defineEntradaQuantidade(std::function<std::optional<QString>(QWidget*)> entrada);

    // The last search's parameters, as sent.
    const ParametrosListaProdutos& ultimosParametros() const { return m_parametros; }
    // The rows of the list: the exact number once known (totalConhecido), until then the rows loaded.
    int totalListado() const { return m_total; }
    bool totalConhecido() const { return m_pedido == 0; }
    // The counter of the search's lists (none before the first list that needs one).
    TContagemProdutos* contagem() const { return m_contagem.get(); }
    bool listandoSimilares() const { return m_similares; }
    bool esperaLigada() const { return m_espera; }
    int casasPreco() const { return m_casas; }
    // A cell of the list as it is shown: prices at the price decimals, the stock with at least three
    // decimals and every one it has, the ordered quantity as quantities show.
    QString textoCelula(const QModelIndex& indice) const;

    // The list's current row: the product code ("Código"), or -1 on an empty list.
    int codigoAtual() const override;
    // A column of the current row.
    QVariant valorAtual(const QString& coluna) const override;
    // Moves the list's current row by `passo` (the product details window's next and previous).
    void moveLinha(int passo) override;
    QWidget* janelaLista() override { return this; }

    // The actions of the pop-up menu and the buttons.
    void ListaSimilares();
    void RegistraVendaPerdida();
    void ConsultaEspecificacao();
    void LimpaTexto();

Q_SIGNALS:
    // The exact number of rows of the list shown arrived from the background count.
    void totalContado(int total);

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao) override;
    void Escolhe(int codigo) override;
    bool podeEscolher(int codigo) override;
    void ModoAlterado() override;
    void TextoAlterado() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void done(int r) override;

private:
    void PesquisaProdutos();
    void CarregaLista(const ParametrosListaProdutos& p, int limite);
    void ContagemChegou(quint64 pedido, int total);
    void MostraTotal();
    void ModoEscolhido(int indice);
    void FundoNormal();
    void RestauraEstado();
    void GravaEstado();
    void EsperaTerminou();
    // Runs the search the list still owes the filter text (a wait running, a text not yet searched),
    // before an action on the list's current row.
    void AcertaPesquisa();
    ParametrosListaProdutos parametrosAtuais() const;

    std::optional<TDOMProduto>* m_resultado;
    QString m_cdOperador;
    QString m_tipoComposicao;
    bool m_somenteProdutos;
    int m_casas = 2;
    bool m_espera = false;
    bool m_similares = false;
    bool m_mostrado = false;
    bool m_estadoGravado = false;
    bool m_colunasOrdenadas = false; // the shelf column moved after the packing
    int m_total = 0;
    quint64 m_pedido = 0; // the count awaited (0: the total is known)
    std::unique_ptr<TContagemProdutos> m_contagem;
    ParametrosListaProdutos m_parametros;
};

// The product search open now (set by TBuscaObjeto::BuscaProduto before showing it).
extern QPointer<TFormBuscaProduto> FormBuscaProduto;
