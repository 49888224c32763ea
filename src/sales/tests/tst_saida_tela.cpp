#include "TesteVendas.h"
#include "sales/gravacao/LigacaoGravacao.h"

#include "sales/liberacao/FrmCancelamentoVenda.h"
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"
#include "sales/pagamento/dialogos/PagamentoSaida.h"
#include "sales/pagamento/dialogos/formPagamento.h"
#include "sales/liberacao/FrmLiberaVendas.h"
#include "sales/saida/FrmSaidas.h"
#include "sales/saida/LojaSaida.h"
#include "domain/produtos/NEGProduto.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAbstractButton>
#include <QScopeGuard>
#include <QComboBox>
#include <QScopeGuard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::vendas;
using zv::teste::digita;
using zv::teste::tecla;

namespace {

// A box's text replaced as the clerk does: the focus to it, its text selected, the new one typed.
void substitui(QLineEdit* caixa, const QString& texto)
{
    caixa->setFocus();
    caixa->selectAll();
    digita(caixa, texto);
}

// A payment dialog that records the sale total and leaves no payment.
class PagamentoFalso : public TPagamentoSaida {
public:
    explicit PagamentoFalso(zv::Currency v, Resultado r = Resultado::SemPagamento) : m_valor(v), m_resultado(r) {}
    zv::Currency valor() const override { return m_valor; }
    std::optional<QString> cliente() const override { return clienteDoPagamento; }
    Resultado mostra() override { return m_resultado; }
    std::optional<QString> clienteDoPagamento;

private:
    zv::Currency m_valor;
    Resultado m_resultado;
};

} // namespace

class TelaSaida : public TesteVendas {
protected:
    void SetUp() override
    {
        TesteVendas::SetUp();
        vendedor(30, "VENDEDOR UM", 2);
        pessoa(40, "MARIA CLIENTE");
        produto(1, "QUEIJO PRATO", 20, 100, "2123456");
        m_consulta = TFrmSaidas::consultaPessoa();
        m_dialogo = TFrmSaidas::executaDialogo();
        TFrmSaidas::consultaPessoa() = [this](const QString& tipo, QWidget*) {
            tipoConsultado = tipo;
            return std::optional<QPair<QString, QString>>(qMakePair(QStringLiteral("40"), QStringLiteral("MARIA CLIENTE")));
        };
    }
    void TearDown() override
    {
        TFrmSaidas::consultaPessoa() = m_consulta;
        TFrmSaidas::executaDialogo() = m_dialogo;
        defineFabricaPagamento({});
        TesteVendas::TearDown();
    }
    TFrmSaidas* abre()
    {
        permite(22);
        QAction* a = item(QStringLiteral("MiSaidas"));
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        zv::teste::processa();
        auto* t = qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
        EXPECT_NE(t, nullptr);
        return t;
    }
    void pedido(TFrmSaidas* t)
    {
        zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
        zv::teste::processa();
        zv::teste::digita(t->EdtCdCliente, QStringLiteral("*"));
        t->EdtCdClienteExit();
        t->CbxNome->setCurrentIndex(0);
        t->CbxNomeChange();
    }

    QString tipoConsultado;
    TFrmSaidas::ConsultaPessoa m_consulta;
    TFrmSaidas::ExecutaDialogo m_dialogo;
};

// The customer code typed on the sale screen is looked up alone, among the persons the kind of exit
// offers: active customers for a sale, customers and suppliers for kind 3, active branches (6) or
// suppliers (7); the same persons the whole list holds.
TEST_F(TelaSaida, PessoaDoCodigoEhADaListaDoTipo)
{
    pessoa(50, "Cliente Ativo");
    pessoa(51, "Cliente Inativo");
    sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = 51"));
    pessoa(52, "Fornecedor", "F");
    pessoa(53, "Filial", "I");
    pessoa(54, "Funcionário", "U");
    for (const int tipo : {1, 3, 6, 7}) {
        QList<int> lista;
        for (const auto& p : loja::pessoas(tipo))
            lista << p.cdPessoa;
        for (const int cd : {50, 51, 52, 53, 54, 99}) {
            SCOPED_TRACE(QStringLiteral("tipo %1, pessoa %2").arg(tipo).arg(cd).toStdString());
            const auto p = loja::pessoa(tipo, cd);
            EXPECT_EQ(p.has_value(), lista.contains(cd));
            if (p) {
                EXPECT_EQ(p->cdPessoa, cd);
            }
        }
    }
    EXPECT_TRUE(loja::pessoa(1, 50).has_value());
    EXPECT_FALSE(loja::pessoa(1, 51).has_value());
    EXPECT_TRUE(loja::pessoa(3, 52).has_value());
    EXPECT_TRUE(loja::pessoa(6, 53).has_value());
}

TEST_F(TelaSaida, PedidoComClienteEEtiquetaDeBalanca)
{
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Saída de Produtos"));
    EXPECT_EQ(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem0"))->text(), QStringLiteral("&1 Pré Venda/OS"));
    EXPECT_EQ(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem7"))->text(), QStringLiteral("&8 Dev Forneced"));
    EXPECT_FALSE(item(QStringLiteral("MiSaidas"))->isEnabled());
    pedido(t);
    EXPECT_EQ(tipoConsultado, QStringLiteral("Saidas|1"));
    EXPECT_EQ(t->EdtCliente->text(), QStringLiteral("MARIA CLIENTE"));
    EXPECT_EQ(t->Label8->text(), QStringLiteral("Cliente -> Varejo"));
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000001"));
    // "2" + six code digits + "01234" + check digit: 1,234 of the product whose barcode is "2123456".
    t->EdtCodigo->setText(QStringLiteral("2123456012349"));
    t->EdtCodigoEnter();
    ASSERT_EQ(t->itens.linhas.size(), 1);
    const LinhaSaida& l = t->itens.linhas[0];
    EXPECT_EQ(l[ColCodigo], QStringLiteral("1"));
    EXPECT_EQ(l[ColQtd], QStringLiteral("1,234"));
    EXPECT_EQ(l[ColTotal], QStringLiteral("24,68"));
    EXPECT_EQ(l[ColPrecoBruto], QStringLiteral("20,00"));
    EXPECT_EQ(l[ColTipo], QStringLiteral("P"));
    EXPECT_EQ(t->EdtSubTotal->text(), QStringLiteral("24,68"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("24,68"));
    EXPECT_EQ(t->SgDados->item(0, 2)->text(), QStringLiteral("1,234"));
    zv::teste::foto(t, QStringLiteral("saida_pedido.png"));
}

// The code entry: a scale label of seven characters or more adds its line at once, one without a
// quantity adds nothing; a registered barcode beginning with "2" (also the seven characters of a
// label's product) is that product, never a label.
TEST_F(TelaSaida, EtiquetaDeBalancaOuCodigoDeBarras)
{
    produto(2, "AGUA MINERAL", 3, 100, "2987654321098", "UN");
    produto(3, "PAO DE QUEIJO", 12, 100, "20001230");
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    const struct {
        const char* codigo;
        const char* produto; // the product in the item edits or on the new line
        const char* qtd;     // the new line's quantity (none: no line added)
    } casos[] = {
        {"2123456012349", "1", "1,234"}, {"212345605", "1", "5,000"},   {"2123456015", "1", "1,500"},
        {"21234560", "", nullptr},       {"2123456", "1", nullptr},       {"2987654321098", "2", nullptr},
        {"20001230", "3", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        mensagens().limpa();
        const qsizetype antes = t->itens.linhas.size();
        t->EdtCodigo->setText(QString::fromLatin1(c.codigo));
        t->EdtCodigoEnter();
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Produto não encontrado ou quantidade não disponível...")));
        if (c.qtd) {
            ASSERT_EQ(t->itens.linhas.size(), antes + 1);
            EXPECT_EQ(t->itens.linhas.last()[ColCodigo], QString::fromLatin1(c.produto));
            EXPECT_EQ(t->itens.linhas.last()[ColQtd], QString::fromLatin1(c.qtd));
        } else {
            EXPECT_EQ(t->itens.linhas.size(), antes);
            EXPECT_EQ(t->EdtCdCodigo->text(), QString::fromLatin1(c.produto));
        }
    }
}

TEST_F(TelaSaida, DescontoAcimaDoLimiteLiberadoPeloSupervisor)
{
    EstadoLogin().dsPorcDesconto = 5;
    direito("SUPER", 615);
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    t->EdtCodigo->setText(QStringLiteral("2123456100000"));
    t->EdtCodigoEnter();
    ASSERT_EQ(t->itens.linhas.size(), 1);
    t->EdtDescontoEnter();
    t->EdtDesconto->setText(QStringLiteral("5,0001"));
    t->EdtDescontoExit();
    QString banner;
    TFrmSaidas::executaDialogo() = [&banner](QDialog* d) {
        auto* s = qobject_cast<TFrmCancelamentoVenda*>(d);
        banner = s->lblBanner->text();
        zv::teste::foto(s, QStringLiteral("saida_supervisor.png"));
        s->EdtUsuario->setText(QStringLiteral("SUPER"));
        s->EdtSenha->setText(QStringLiteral("s3nha"));
        s->EdtSenhaKeyPress();
        return s->result();
    };
    zv::Currency pago;
    defineFabricaPagamento([&pago](TFrmSaidas&, zv::Currency v) {
        pago = v;
        return std::make_unique<PagamentoFalso>(v);
    });
    t->BtnConfirmarClick();
    EXPECT_EQ(banner, QStringLiteral(">> Desconto acima do limite <<"));
    ASSERT_TRUE(t->logEvento.has_value());
    EXPECT_EQ(t->logEvento->dsEvento, QStringLiteral("Autorizou desconto de 5,00010 %, ACIMA do limite"));
    EXPECT_EQ(t->logEvento->cdOpcao, QStringLiteral("18"));
    EXPECT_EQ(t->logEvento->cdUsuario, 8);
    EXPECT_EQ(t->EdtSubTotal->text(), QStringLiteral("200,00"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("190,00"));
    EXPECT_EQ(pago, zv::Currency::deTexto(QStringLiteral("190")));
    // The discount went into the line price.
    EXPECT_EQ(t->itens.linhas[0][ColTotal], QStringLiteral("190,00"));
}

// The sale's total or its discount typed malformed as a person types it (keys, then Tab) is refused
// naming its box and keeps the focus: the totals stay as they were, never a total read as 0 and
// worked into a discount of 100 %.
TEST_F(TelaSaida, TotalOuDescontoDigitadoMalformadoRecusado)
{
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    t->window()->show();
    pedido(t);
    t->EdtCodigo->setText(QStringLiteral("2123456100000"));
    t->EdtCodigoEnter();
    ASSERT_EQ(t->itens.linhas.size(), 1);
    ASSERT_EQ(t->EdtTotal->text(), QStringLiteral("200,00"));
    const struct {
        QLineEdit* caixa;
        const char* digitado;
    } casos[] = {{t->EdtTotal, "1,2,3"}, {t->EdtDesconto, "5,,1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QApplication::setActiveWindow(t->window());
        const QString antes = c.caixa->text();
        c.caixa->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        ASSERT_FALSE(c.caixa->isReadOnly());
        c.caixa->selectAll();
        mensagens().limpa();
        digita(c.caixa, QString::fromLatin1(c.digitado));
        tecla(c.caixa, Qt::Key_Tab);
        ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensagens().textos().first().startsWith(QStringLiteral("\"%1\" não é um valor válido").arg(QString::fromLatin1(c.digitado))))
            << mensagens().textos().first().toStdString();
        EXPECT_TRUE(c.caixa->hasFocus());
        EXPECT_EQ(t->EdtSubTotal->text(), QStringLiteral("200,00"));
        EXPECT_EQ(t->itens.linhas[0][ColTotal], QStringLiteral("200,00"));
        c.caixa->setText(antes);
    }
}

// The totals of the screen show the thousands point; the payment receives the same amount.
TEST_F(TelaSaida, TotaisComPontoDeMilhar)
{
    produto(2, "MOEDOR DE CAFE", 1234.56, 100, "2123457");
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    // A label of 1,000 of the grinder.
    t->EdtCodigo->setText(QStringLiteral("2123457010000"));
    t->EdtCodigoEnter();
    ASSERT_EQ(t->itens.linhas.size(), 1);
    EXPECT_EQ(t->EdtSubTotal->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("1.234,56"));
    zv::Currency pago;
    defineFabricaPagamento([&pago](TFrmSaidas&, zv::Currency v) {
        pago = v;
        return std::make_unique<PagamentoFalso>(v);
    });
    t->BtnConfirmarClick();
    EXPECT_EQ(pago, zv::Currency::deTexto(QStringLiteral("1234,56")));
    zv::teste::foto(t, QStringLiteral("saida_milhar.png"));
}

TEST_F(TelaSaida, CompostoRecusadoNaoContaNaDisponibilidade)
{
    produto(10, "CESTA", 30, 0, "", "UN", 2);
    produto(11, "COMPONENTE", 15, 3, "", "UN");
    insere("Formula", {{"cdProduto", 10}, {"cdProdFormula", 11}, {"nrQtd", 1}});
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    const auto tenta = [t](const char* qtd) {
        t->EdtCodigo->setText(QStringLiteral("10"));
        t->EdtCodigoEnter();
        t->EdtQtd->setText(QString::fromLatin1(qtd));
        t->EdtQtdExit();
    };
    tenta("2");
    EXPECT_EQ(t->itens.linhas.size(), 1);
    tenta("2"); // 2 + 2 > 3 kits
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("A quantidade solicitada do produto composto CESTA")));
    EXPECT_EQ(t->itens.linhas.size(), 1);
    ASSERT_EQ(t->listaDeProdutosCompostos.size(), 1);
    tenta("1"); // 2 + 1 = 3: the refused 2 does not count
    EXPECT_EQ(t->itens.linhas.size(), 2);
    EXPECT_EQ(t->listaDeProdutosCompostos.size(), 2);
}

// A composite whose line is deleted leaves the sale: typed again it is offered the stock it had, and
// only what the grid holds is saved as the sale's composites.
TEST_F(TelaSaida, CompostoExcluidoDaGradeSaiDaVenda)
{
    produto(10, "CESTA", 30, 0, "", "UN", 2);
    produto(11, "COMPONENTE", 15, 3, "", "UN");
    insere("Formula", {{"cdProduto", 10}, {"cdProdFormula", 11}, {"nrQtd", 1}});
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    const auto tenta = [t](const char* codigo, const char* qtd) {
        t->EdtCodigo->setText(QString::fromLatin1(codigo));
        t->EdtCodigoEnter();
        t->EdtQtd->setText(QString::fromLatin1(qtd));
        t->EdtQtdExit();
    };
    tenta("10", "3");
    tenta("1", "1");
    ASSERT_EQ(t->itens.linhas.size(), 2);
    mensagens().limpa();
    mensagens().responde({true});
    Q_EMIT t->SgDados->cellDoubleClicked(0, 0); // the kit's line
    ASSERT_EQ(t->itens.linhas.size(), 1);
    EXPECT_TRUE(t->listaDeProdutosCompostos.isEmpty());
    tenta("10", "3");
    EXPECT_FALSE(mensagens().ultimo().startsWith(QStringLiteral("A quantidade solicitada do produto composto")))
        << mensagens().ultimo().toStdString();
    EXPECT_EQ(t->itens.linhas.size(), 2);
    ASSERT_EQ(t->listaDeProdutosCompostos.size(), 1);
    EXPECT_DOUBLE_EQ(quantidadeComposta(t->listaDeProdutosCompostos, QStringLiteral("10")), 3);
    // The cheese deleted: the kit typed after it stays.
    mensagens().responde({true});
    Q_EMIT t->SgDados->cellDoubleClicked(0, 0);
    ASSERT_EQ(t->itens.linhas.size(), 1);
    EXPECT_EQ(t->listaDeProdutosCompostos.size(), 1);
}

TEST_F(TelaSaida, ClienteBloqueadoVeRestricoesComSeusValores)
{
    pessoa(123456, "CLIENTE DEVEDOR", "C", {{"dsLimCredito", QStringLiteral("100.5")}});
    sql(QStringLiteral("UPDATE Configuracao SET dsBloqLimite = 'S'"));
    insere("Cheque", {{"nrCodigo", 1}, {"cdPessoa", 123456}, {"vlCheque", QStringLiteral("40")},
                      {"dsStatus", QStringLiteral("A")}, {"dsDeb_Cred", QStringLiteral("C")}});
    direito("SUPER", 614);
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    QStringList vistos;
    TFrmSaidas::executaDialogo() = [&vistos](QDialog* d) {
        auto* f = qobject_cast<TFrmLiberaVendas*>(d);
        vistos << f->windowTitle() << f->EdtCliente->text() << f->EdtLimiteCredito->text() << f->EdtChPre->text()
               << f->EdtSaldoDevedor->text() << f->EdtAFaturar->text();
        zv::teste::foto(f, QStringLiteral("saida_restricoes.png"));
        f->cbbUsuario->setEditText(QStringLiteral("SUPER"));
        f->EdtSenha->setText(QStringLiteral("s3nha"));
        f->EdtSenhaKeyPress();
        return f->result();
    };
    EXPECT_TRUE(t->usuarioSemRestrincoesFinanceiras(70, 123456));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Restrições"), QStringLiteral("123456 | MARIA CLIENTE"),
                                   QStringLiteral("100,50"), QStringLiteral("40,00"), QStringLiteral("40,00"),
                                   QStringLiteral("70,00")}));
    EXPECT_TRUE(eventos().contains(QStringLiteral("Liberação de Vendas|18|7")));
    // Within the limit nothing is asked.
    vistos.clear();
    EXPECT_TRUE(t->usuarioSemRestrincoesFinanceiras(60, 123456));
    EXPECT_TRUE(vistos.isEmpty());
}

TEST_F(TelaSaida, ConfirmaPedeProdutosPagamentoEstoqueEGrava)
{
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    t->BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Digite os produtos para realizar a venda!"));
    t->EdtCodigo->setText(QStringLiteral("2123456100000"));
    t->EdtCodigoEnter();
    // Without the payment library the confirm says so and stays available.
    t->BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O pagamento da venda não está disponível nesta instalação."));
    EXPECT_TRUE(t->BtnConfirmar->isEnabled());
    int gravacoes = 0;
    defineGravacaoSaida([&gravacoes](TFrmSaidas&) { ++gravacoes; });
    defineFabricaPagamento([](TFrmSaidas&, zv::Currency v) {
        return std::make_unique<PagamentoFalso>(v, TPagamentoSaida::Resultado::Confirmado);
    });
    t->BtnConfirmarClick();
    EXPECT_EQ(gravacoes, 1);
    // Paid, but the stock fell meanwhile: refused before the save, payment dropped.
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 5 WHERE cdProduto = 1"));
    t->BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O produto código 1 - QUEIJO PRATO, está com estoque insuficiente."));
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(t->pagamentoAtual, nullptr);
    registraGravacaoSaida();
}

TEST_F(TelaSaida, OutrasSaidasPeloPrecoDeCustoPerguntamDeNovoACadaTipo)
{
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    mensagens().responde({true});
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem2")));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Saída pelo preço de custo?"));
    EXPECT_FALSE(t->EdtDesconto->isEnabled());
    t->EdtCodigo->setText(QStringLiteral("1"));
    t->EdtCodigoEnter();
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("10,00")); // the purchase cost
    mensagens().responde({false});
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem3")));
    t->EdtCodigo->setText(QStringLiteral("1"));
    t->EdtCodigoEnter();
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("20,00"));
    EXPECT_FALSE(t->ckbDevolucao->isVisible());
    mensagens().responde({false});
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem7")));
    EXPECT_TRUE(t->ckbDevolucao->isVisible());
}

// A typed code that names no listed product says which it is: no such product, or a product
// without stock (left out of the list); by code, by reference and by barcode alike.
TEST_F(TelaSaida, ProdutoNaoListadoDizSeNaoExisteOuNaoTemEstoque)
{
    produto(2, "QUEIJO MINAS", 30, 0, "7891234567895");
    sql(QStringLiteral("UPDATE Produto SET dsReferencia = 'R' || CAST(cdProduto AS VARCHAR(5))"));
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    const QString naoEncontrado = QStringLiteral("Produto não encontrado.");
    const QString semEstoque = QStringLiteral("Quantidade não disponível para este produto.");
    const struct {
        const char* chave; // the product look-up setting
        const char* digitado;
        QString mensagem;  // empty: the product is taken
    } casos[] = {
        {"1", "1", {}},           {"1", "2", semEstoque},   {"1", "9", naoEncontrado},
        {"1", "7891234567895", semEstoque}, {"1", "7890000000000", naoEncontrado},
        {"2", "R1", {}},          {"2", "R2", semEstoque},  {"2", "2", naoEncontrado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.digitado);
        EstadoLogin().campoEntradaProdutos = QString::fromLatin1(c.chave);
        mensagens().limpa();
        t->EdtCodigo->setText(QString::fromLatin1(c.digitado));
        t->EdtCodigoEnter();
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(t->EdtCdCodigo->text(), QStringLiteral("1")) << "the item taken";
        }
    }
}

// A change of kind reads the salesmen again (one registered while the screen is open is offered),
// and confirming an order leaves the focus on the discount, open for a change before paying.
TEST_F(TelaSaida, TipoReleVendedoresEPedidoConfirmadoFocaODesconto)
{
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    vendedor(31, "VENDEDOR DOIS", 1);
    pedido(t);
    EXPECT_GE(t->CbxNome->findText(QStringLiteral("VENDEDOR DOIS")), 0);
    EXPECT_GE(t->CbxCdNome->findText(QStringLiteral("31")), 0);
    t->EdtCodigo->setText(QStringLiteral("2123456100000"));
    t->EdtCodigoEnter();
    ASSERT_EQ(t->itens.linhas.size(), 1);
    defineFabricaPagamento([](TFrmSaidas&, zv::Currency v) { return std::make_unique<PagamentoFalso>(v); });
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_EQ(QApplication::focusWidget(), t->EdtDesconto);
    EXPECT_FALSE(t->EdtDesconto->isReadOnly());
}

// An order (kind 1) sent to the real payment dialog, which the clerk cancels: the focus waits on
// "Desconto %" with its text selected, so the 5 typed next is 5 %, not "0,000005".
TEST_F(TelaSaida, DescontoDigitadoDepoisDoPagamentoCanceladoSubstituiOTexto)
{
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    t->EdtCodigo->setText(QStringLiteral("2123456100000"));
    t->EdtCodigoEnter();
    ASSERT_EQ(t->itens.linhas.size(), 1);
    registraPagamentoSaida();
    const TfrmPagamento::ExecutaDialogo executa = TfrmPagamento::executaDialogo();
    bool cancelado = false;
    TfrmPagamento::executaDialogo() = [&cancelado](QDialog* d) {
        d->show();
        zv::teste::processa();
        zv::teste::clica(zv::teste::acha<QPushButton>(d, QStringLiteral("btnCancelar")));
        cancelado = !d->isVisible();
        return d->result();
    };
    zv::teste::clica(t->BtnConfirmar);
    TfrmPagamento::executaDialogo() = executa;
    descartaPagamentoDaVenda();
    EXPECT_TRUE(cancelado);
    // The dialog gone, the window system gives the sale screen's window the focus back.
    t->window()->activateWindow();
    zv::teste::processa();
    ASSERT_FALSE(t->EdtDesconto->text().isEmpty()); // the percentage shown so far ("0,00000")
    EXPECT_EQ(QApplication::focusWidget(), t->EdtDesconto);
    zv::teste::digita(QApplication::focusWidget(), QStringLiteral("5"));
    EXPECT_EQ(t->EdtDesconto->text(), QStringLiteral("5"));
}

// The item as the clerk types it: a product found with Enter, then another picked with "*" (one of
// two products of one name) and the code box left with Tab. The line added is the product and the
// price shown: the code box used to get the first product back on leaving, and the line was the
// first product at the second's price.
TEST_F(TelaSaida, ProdutoDoAsteriscoFicaAoSairDoCodigo)
{
    produto(2, "QUEIJO PRATO", 30, 100, "7890000000017");
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    const TFrmSaidas::BuscaProduto busca = TFrmSaidas::buscaProduto();
    TFrmSaidas::buscaProduto() = [](const QString&) { return TNEGProduto::buscarProduto(2); };
    digita(t->EdtCodigo, QStringLiteral("1"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    EXPECT_EQ(t->EdtCdCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("20,00"));
    digita(t->EdtCodigo, QStringLiteral("*"));
    TFrmSaidas::buscaProduto() = busca;
    tecla(t->EdtCodigo, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), t->EdtCodigo);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(t->EdtCdCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("30,00"));
    EXPECT_EQ(t->CbxCdDescricao->currentText(), QStringLiteral("2"));
    substitui(t->EdtQtd, QStringLiteral("1"));
    tecla(t->EdtQtd, Qt::Key_Tab);
    ASSERT_EQ(t->itens.linhas.size(), 1);
    EXPECT_EQ(t->itens.linhas[0][ColCodigo], QStringLiteral("2"));
    EXPECT_EQ(t->itens.linhas[0][ColPVenda], QStringLiteral("30,00"));
    EXPECT_EQ(t->itens.linhas[0][ColTotal], QStringLiteral("30,00"));
    zv::teste::foto(t, QStringLiteral("saida_asterisco.png"));
}

// The item's code keyed on the numeric keypad: its Enter finds the product and moves on to the next
// field as the main keyboard's Enter does (it used to leave the clerk in the code box).
TEST_F(TelaSaida, EnterDoTecladoNumericoNoCodigoDoItemPassaAdiante)
{
    zv::FiltroTeclado::instala(); // Enter moves on, as in the program
    // The tests after this one go on without the Enter-to-Tab step, as before it.
    const auto semEnter = qScopeGuard([] { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); });
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    QWidget* depois = nullptr;
    const struct {
        const char* nome;
        int tecla;
        Qt::KeyboardModifiers mod;
    } teclas[] = {{"Enter", Qt::Key_Return, Qt::NoModifier}, {"Enter do teclado numérico", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& k : teclas) {
        SCOPED_TRACE(k.nome);
        t->EdtCdCodigo->clear();
        substitui(t->EdtCodigo, QStringLiteral("1"));
        tecla(t->EdtCodigo, k.tecla, k.mod, QStringLiteral("\r"));
        zv::teste::processa();
        EXPECT_EQ(t->EdtCdCodigo->text(), QStringLiteral("1"));
        EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("20,00"));
        EXPECT_NE(QApplication::focusWidget(), t->EdtCodigo);
        if (!depois)
            depois = QApplication::focusWidget();
        EXPECT_EQ(QApplication::focusWidget(), depois);
    }
}

// A price typed over the item's 100,00 (prices open to the clerk), then Tab through "Desc. %" and
// "Comissão %": the discount the price implies is applied once and the supervisor asked once when
// the clerk may not give it (the line used to be stored at 81,00 and the supervisor asked twice;
// 110,00 typed was stored as 121,00).
TEST_F(TelaSaida, PrecoDigitadoEDescontoDoItemAplicadosUmaVez)
{
    produto(3, "QUEIJO COLONIAL", 100, 100, "7890000000024");
    direito("SUPER", 613);
    direito("SUPER", 615);
    EstadoLogin().dsMudaPreco = QStringLiteral("S");
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    int pedidos = 0;
    TFrmSaidas::executaDialogo() = [&pedidos](QDialog* d) {
        auto* s = qobject_cast<TFrmCancelamentoVenda*>(d);
        if (!s)
            return 0;
        ++pedidos;
        s->EdtUsuario->setText(QStringLiteral("SUPER"));
        s->EdtSenha->setText(QStringLiteral("s3nha"));
        s->EdtSenhaKeyPress();
        return s->result();
    };
    const struct {
        const char* caso;
        double limite;    // the store's discount limit
        bool direito613;  // the clerk may give a discount within the limit
        const char* digitado;
        const char* preco; // the line's price
        int pedidos;       // supervisor grants asked
    } casos[] = {
        {"dentro do limite", 15, true, "90", "90,00", 0},
        {"acima do limite", 5, true, "90", "90,00", 1},
        {"sem o direito 613", 15, false, "90", "90,00", 1},
        {"preço maior", 15, true, "110", "110,00", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EstadoLogin().dsPorcDesconto = c.limite;
        sql(QStringLiteral("DELETE FROM Permissao WHERE dsNome = 'JOAO'"));
        if (c.direito613)
            direito("JOAO", 613);
        pedidos = 0;
        const qsizetype antes = t->itens.linhas.size();
        digita(t->EdtCodigo, QStringLiteral("3"));
        tecla(t->EdtCodigo, Qt::Key_Return);
        ASSERT_EQ(t->EdtPreco->text(), QStringLiteral("100,00"));
        substitui(t->EdtQtd, QStringLiteral("1"));
        tecla(t->EdtQtd, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), t->EdtPreco);
        substitui(t->EdtPreco, QString::fromLatin1(c.digitado));
        tecla(t->EdtPreco, Qt::Key_Tab);
        for (int i = 0; i < 3 && t->itens.linhas.size() == antes; ++i) {
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco == t->EdtDescUnit || foco == t->EdtComissao);
            tecla(foco, Qt::Key_Tab);
        }
        ASSERT_EQ(t->itens.linhas.size(), antes + 1);
        EXPECT_EQ(t->itens.linhas.last()[ColPVenda], QString::fromLatin1(c.preco));
        EXPECT_EQ(t->itens.linhas.last()[ColPrecoBruto], QString::fromLatin1(c.digitado) == QLatin1String("110")
                                                             ? QStringLiteral("110,00") : QStringLiteral("100,00"));
        EXPECT_EQ(pedidos, c.pedidos);
    }
    // A percentage typed over the one the price implies is taken off the item's price, not off the
    // price already lowered.
    digita(t->EdtCodigo, QStringLiteral("3"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    substitui(t->EdtQtd, QStringLiteral("1"));
    tecla(t->EdtQtd, Qt::Key_Tab);
    substitui(t->EdtPreco, QStringLiteral("90"));
    tecla(t->EdtPreco, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), t->EdtDescUnit);
    substitui(t->EdtDescUnit, QStringLiteral("12"));
    tecla(t->EdtDescUnit, Qt::Key_Tab);
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("88,00"));
    zv::teste::foto(t, QStringLiteral("saida_preco_digitado.png"));
}

// Prices by the customer's cash discount (DescontoCliente): before any customer is chosen the
// product list keeps its own prices, and the customer chosen with "*" lowers them by his discount.
// Without a customer every product used to cost 0,00, and each item typed was dropped without a
// word.
TEST_F(TelaSaida, PrecoComDescontoDoClienteSoDepoisDeEscolhido)
{
    EstadoLogin().DescontoCliente = true;
    pessoa(42, "CLIENTE COM DESCONTO", "C", {{"vlDescVista", 10}});
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    TFrmSaidas::consultaPessoa() = [](const QString&, QWidget*) {
        return std::optional<QPair<QString, QString>>(qMakePair(QStringLiteral("42"), QStringLiteral("CLIENTE COM DESCONTO")));
    };
    const auto preco = [t] {
        t->EdtCodigo->setFocus();
        digita(t->EdtCodigo, QStringLiteral("1"));
        tecla(t->EdtCodigo, Qt::Key_Return);
        return t->EdtPreco->text();
    };
    EXPECT_EQ(preco(), QStringLiteral("20,00")) << "a pre-sale's screen, no customer yet";
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
    EXPECT_EQ(preco(), QStringLiteral("20,00")) << "an order, no customer yet";
    t->EdtCdCliente->setFocus();
    digita(t->EdtCdCliente, QStringLiteral("*"));
    tecla(t->EdtCdCliente, Qt::Key_Tab);
    EXPECT_EQ(preco(), QStringLiteral("18,00")) << "the customer's 10 %";
}

// A wholesale customer chosen over a retail one while lines exist: No keeps the lines and puts the
// retail customer back with his label (it used to say "Cliente -> Atacado" over retail prices);
// Yes removes the lines and prices the next ones wholesale.
TEST_F(TelaSaida, ClienteDeOutraTabelaRecusadoVoltaComSeuRotulo)
{
    pessoa(41, "ATACADISTA", "C", {{"dsAtacado", QStringLiteral("S")}});
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    EXPECT_EQ(t->Label8->text(), QStringLiteral("Cliente -> Varejo"));
    t->EdtCodigo->setText(QStringLiteral("2123456100000"));
    t->EdtCodigoEnter();
    ASSERT_EQ(t->itens.linhas.size(), 1);
    TFrmSaidas::consultaPessoa() = [](const QString&, QWidget*) {
        return std::optional<QPair<QString, QString>>(qMakePair(QStringLiteral("41"), QStringLiteral("ATACADISTA")));
    };
    const auto escolheAtacadista = [t] {
        t->EdtCdCliente->setFocus();
        digita(t->EdtCdCliente, QStringLiteral("*"));
        tecla(t->EdtCdCliente, Qt::Key_Tab);
    };
    mensagens().responde({false});
    escolheAtacadista();
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Ao mudar para um cliente de tipo diferente")));
    EXPECT_EQ(t->EdtCdCliente->text(), QStringLiteral("40"));
    EXPECT_EQ(t->EdtCliente->text(), QStringLiteral("MARIA CLIENTE"));
    EXPECT_EQ(t->Label8->text(), QStringLiteral("Cliente -> Varejo"));
    EXPECT_EQ(t->itens.linhas.size(), 1);
    mensagens().responde({true});
    escolheAtacadista();
    EXPECT_EQ(t->EdtCdCliente->text(), QStringLiteral("41"));
    EXPECT_EQ(t->Label8->text(), QStringLiteral("Cliente -> Atacado"));
    EXPECT_TRUE(t->itens.linhas.isEmpty());
    t->EdtCodigo->setFocus();
    digita(t->EdtCodigo, QStringLiteral("1"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("18,00")); // vlAtacado
}

// A payment left pending (the dialog closed unconfirmed) is shown again while the total and the
// customer stay; the customer changed, the dialog is made again. A store-credit plan entered for one
// customer, who may buy on term, used to be confirmed and saved for the next one chosen.
TEST_F(TelaSaida, PagamentoPendenteDeOutroClienteEhFeitoDeNovo)
{
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    t->EdtCodigo->setText(QStringLiteral("2123456100000"));
    t->EdtCodigoEnter();
    ASSERT_EQ(t->itens.linhas.size(), 1);
    QStringList feitos; // the customer of each payment dialog made
    defineFabricaPagamento([&feitos](TFrmSaidas& tela, zv::Currency v) {
        auto p = std::make_unique<PagamentoFalso>(v, TPagamentoSaida::Resultado::Pendente);
        p->clienteDoPagamento = tela.EdtCdCliente->text();
        feitos << *p->clienteDoPagamento;
        return p;
    });
    zv::teste::clica(t->BtnConfirmar);
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_EQ(feitos, QStringList{QStringLiteral("40")});
    pessoa(41, "OUTRA CLIENTE");
    TFrmSaidas::consultaPessoa() = [](const QString&, QWidget*) {
        return std::optional<QPair<QString, QString>>(qMakePair(QStringLiteral("41"), QStringLiteral("OUTRA CLIENTE")));
    };
    t->EdtCdCliente->setFocus();
    digita(t->EdtCdCliente, QStringLiteral("*"));
    tecla(t->EdtCdCliente, Qt::Key_Tab);
    t->CbxNome->setCurrentIndex(0);
    t->CbxNomeChange();
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("40"), QStringLiteral("41")}));
}

// A product code typed with leading zeros names that product, as the code itself does: "001" used to
// find nothing and answer "Quantidade não disponível para este produto." for a product in stock.
TEST_F(TelaSaida, CodigoComZerosAEsquerdaAchaOProduto)
{
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    for (const QString& codigo : {QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("000001")}) {
        SCOPED_TRACE(codigo.toStdString());
        mensagens().limpa();
        t->EdtCodigo->setFocus();
        t->EdtCodigo->selectAll();
        digita(t->EdtCodigo, codigo);
        tecla(t->EdtCodigo, Qt::Key_Enter);
        zv::teste::processa();
        EXPECT_EQ(mensagens().ultimo(), QString());
        EXPECT_EQ(t->EdtCdCodigo->text(), QStringLiteral("1"));
        EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("20,00"));
    }
}

// With batches in use, each item is sold from a batch of its own product: a product scanned by its
// barcode after an item of another product used to keep that item's batch list and chosen batch,
// and was refused with "Quantidade disponível no lote --> -2,000".
TEST_F(TelaSaida, LoteDoItemEhDoSeuProduto)
{
    EstadoLogin().habilitaLoteValidade = true;
    const auto volta = qScopeGuard([] { EstadoLogin().habilitaLoteValidade = false; });
    produto(3, "VINHO", 50, 100, "7891234567895");
    for (const auto& [cd, lote] : {std::pair{1, "L1"}, std::pair{3, "L3"}})
        insere("IteLote", {{"cdProduto", cd}, {"nrLote", QString::fromLatin1(lote)}, {"Validade", QDate(2026, 12, 31)},
                           {"nrqtd", 10}, {"dslancamento", QString()}, {"cdpessoa", -1}});
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    // The code's Enter, the batch chosen in the list, the quantity's exit.
    const auto item = [t](const QString& codigo, const QString& lote, const QString& qtd) {
        t->EdtCodigo->setText(codigo);
        t->EdtCodigoEnter();
        QStringList lista;
        for (int i = 0; i < t->CbLote->count(); ++i)
            lista << t->CbLote->itemText(i).section(QLatin1Char('|'), 0, 0).trimmed();
        EXPECT_EQ(lista, QStringList{lote}) << codigo.toStdString();
        t->CbLote->setCurrentIndex(lista.indexOf(lote));
        t->EdtQtd->setText(qtd);
        t->EdtQtdExit();
    };
    item(QStringLiteral("1"), QStringLiteral("L1"), QStringLiteral("2"));
    item(QStringLiteral("7891234567895"), QStringLiteral("L3"), QStringLiteral("1"));
    EXPECT_EQ(mensagens().ultimo(), QString());
    ASSERT_EQ(t->itens.linhas.size(), 2);
    EXPECT_EQ(t->itens.linhas[0][ColLote].trimmed(), QStringLiteral("L1"));
    EXPECT_EQ(t->itens.linhas[1][ColCodigo], QStringLiteral("3"));
    EXPECT_EQ(t->itens.linhas[1][ColLote].trimmed(), QStringLiteral("L3"));
}

// Two products each with their own batch "L1" of 10: 8 of the first, then 5 of the second are both
// sold; the second's batch is not lowered by the first's line.
TEST_F(TelaSaida, LoteDeMesmoNumeroDeOutroProdutoNaoConta)
{
    EstadoLogin().habilitaLoteValidade = true;
    const auto volta = qScopeGuard([] { EstadoLogin().habilitaLoteValidade = false; });
    produto(3, "VINHO", 50, 100, "7891234567895");
    for (int cd : {1, 3})
        insere("IteLote", {{"cdProduto", cd}, {"nrLote", QStringLiteral("L1")}, {"Validade", QDate(2026, 12, 31)}, {"nrqtd", 10},
                           {"dslancamento", QString()}, {"cdpessoa", -1}});
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    for (const auto& [codigo, qtd] : {std::pair{"1", "8"}, std::pair{"3", "5"}}) {
        t->EdtCodigo->setText(QString::fromLatin1(codigo));
        t->EdtCodigoEnter();
        t->CbLote->setCurrentIndex(0);
        t->EdtQtd->setText(QString::fromLatin1(qtd));
        t->EdtQtdExit();
    }
    EXPECT_EQ(mensagens().ultimo(), QString());
    ASSERT_EQ(t->itens.linhas.size(), 2);
    EXPECT_EQ(t->itens.linhas[1][ColCodigo], QStringLiteral("3"));
}

// A quantity above the stock left by the lines of the same product is refused naming what is left,
// as its shortest number: 100 in stock, 60 on a line, 50 more: "--> 40 ".
TEST_F(TelaSaida, QuantidadeAcimaDoEstoqueDizOQueResta)
{
    produto(6, "CABO", 3, 100.5);
    TFrmSaidas* t = abre();
    ASSERT_NE(t, nullptr);
    pedido(t);
    const auto item = [t](const QString& qtd) {
        t->EdtCodigo->setFocus();
        t->EdtCodigo->selectAll();
        digita(t->EdtCodigo, QStringLiteral("6"));
        tecla(t->EdtCodigo, Qt::Key_Enter);
        zv::teste::processa();
        t->EdtQtd->setFocus();
        t->EdtQtd->selectAll();
        digita(t->EdtQtd, qtd);
        tecla(t->EdtQtd, Qt::Key_Tab);
    };
    item(QStringLiteral("60"));
    ASSERT_EQ(t->itens.linhas.size(), 1);
    item(QStringLiteral("50"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Quantidade disponível no estoque --> 40,5 "));
    EXPECT_EQ(t->itens.linhas.size(), 1);
}
