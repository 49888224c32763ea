#include "GravacaoTeste.h"
#include "NomeadosTeste.h"

#include "frame/util/FiltrosTecla.h"
#include "sales/gravacao/LigacaoGravacao.h"
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"
#include "sales/saida/FrmSaidas.h"
#include "platform/db/CopiaRegistro.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zv::vendas;

namespace {

// The payment dialog of the test: makes the sale's composite payment (50,00 cash handed over for
// 40,00, and 30,00 in three store-credit instalments) and confirms it.
class PagamentoConfirmado : public TPagamentoSaida {
public:
    PagamentoConfirmado(const QSqlDatabase& db, zv::Currency v) : m_db(db), m_valor(v) {}
    zv::Currency valor() const override { return m_valor; }
    Resultado mostra() override
    {
        TPagamentoComposto& p = novoPagamentoDaVenda(m_db);
        p.valor = m_valor;
        p.addPagamentoEmDinheiro(zv::Currency::paraQuatroCasas(40), zv::Currency::paraQuatroCasas(50));
        p.crediario.valor = zv::Currency::paraQuatroCasas(30);
        p.crediario.numeroParcelas = 3;
        for (int i = 1; i <= 3; ++i)
            p.crediario.parcelas.append({zv::Currency::paraQuatroCasas(10), {},
                                         zv::db::Relogio::dataExecucao().addMonths(i), QString()});
        p.confirmado = true;
        return Resultado::Confirmado;
    }
    void descarta() override { descartaPagamentoDaVenda(); }

private:
    QSqlDatabase m_db;
    zv::Currency m_valor;
};

} // namespace

class GravacaoTela : public TesteGravacao {
protected:
    void SetUp() override
    {
        TesteGravacao::SetUp();
        m_impressao = impressaoDaSaida();
        registraGravacaoSaida();
        defineFabricaPagamento([this](TFrmSaidas&, zv::Currency v) { return std::make_unique<PagamentoConfirmado>(db(), v); });
        EstadoLogin().dsBloqEstqNegativo = QStringLiteral("S");
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        impressaoDaSaida() = m_impressao;
        defineFabricaPagamento({});
        TesteGravacao::TearDown();
    }
    // The sale screen with an order (kind 1) of customer 40, salesman 30 and the two products.
    TFrmSaidas* vendaNaTela()
    {
        permite(22);
        item(QStringLiteral("MiSaidas"))->trigger();
        zv::teste::processa();
        auto* t = qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
        if (!t)
            return nullptr;
        zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
        t->EdtCdCliente->setText(QStringLiteral("40"));
        t->EdtCdClienteEnter();
        t->EdtCdClienteExit();
        t->CbxNome->setCurrentIndex(t->CbxCdNome->findText(QStringLiteral("30")));
        t->CbxNomeChange();
        if (t->EdtComissao->text().isEmpty())
            t->EdtComissao->setText(QStringLiteral("2,00"));
        ProdutoSaida queijo{QStringLiteral("1"), QStringLiteral("QUEIJO PRATO"), 20, 18, 10, 10, 7, QStringLiteral("C")};
        ProdutoSaida presunto{QStringLiteral("2"), QStringLiteral("PRESUNTO"), 30, 27, 15, 15, 10, QStringLiteral("C")};
        t->itens.adicionaLinhaProduto(queijo, QStringLiteral("2"), QStringLiteral("20,00"), 0);
        t->itens.adicionaLinhaProduto(presunto, QStringLiteral("1"), QStringLiteral("30,00"), 0);
        t->mostraItens();
        return t;
    }

    ImpressaoDaSaida m_impressao;
};

// Confirming saves the sale; a print that fails does not undo it: the screen is cleared for the
// next sale first (a second confirm has nothing to save) and the print error is shown after.
TEST_F(GravacaoTela, ImpressaoQueFalhaNaoDesfazNemRepeteAVenda)
{
    TFrmSaidas* t = vendaNaTela();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000123"));
    TSaidaGravada impresso;
    QString reciboNoPagamento;
    bool telaJaLimpaNaImpressao = true;
    impressaoDaSaida() = [&](const TSaidaGravada& s) {
        impresso = s;
        impresso.pagamento = nullptr;
        reciboNoPagamento = s.pagamento ? s.pagamento->dinheiro.numeroRecibo : QString();
        telaJaLimpaNaImpressao = t->itens.linhas.isEmpty();
        throw zv::Erro(QStringLiteral("Impressora desligada."));
    };
    // A composite taken into the sale (its components are the grid's lines) is saved with it.
    t->listaDeProdutosCompostos = {TProdutoComposto{QStringLiteral("2"), 1, 30}};
    zv::teste::foto(t, QStringLiteral("gravacao_antes.png"));
    t->BtnConfirmarClick();

    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento, dsStatus, nrParcelas FROM Lancto")),
              QStringList{QStringLiteral("000123|F|4")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsDocumento FROM Parcela ORDER BY nrParcelas")),
              (QStringList{QStringLiteral("000123-1/4"), QStringLiteral("000123-2/4"), QStringLiteral("000123-3/4"),
                           QStringLiteral("000123-4/4")}));
    EXPECT_EQ(conta("IteLcto"), 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento, cdPessoa, dsStatus, cdProduto, nrqtd FROM IteComposicao")),
              QStringList{QStringLiteral("000123|40|F|2|1")});
    EXPECT_EQ(eventos().filter(QStringLiteral("|15|")).size(), 1);
    // The print got what was saved, before the screen was cleared.
    EXPECT_FALSE(telaJaLimpaNaImpressao);
    EXPECT_EQ(impresso.dsLancamento, QStringLiteral("000123"));
    EXPECT_EQ(impresso.cdCliente, 40);
    EXPECT_EQ(impresso.nmCliente, QStringLiteral("MARIA CLIENTE"));
    EXPECT_EQ(impresso.nrParcelas, 4);
    EXPECT_EQ(impresso.linhas.size(), 2);
    EXPECT_EQ(reciboNoPagamento, um(QStringLiteral("SELECT nrRecibo FROM Recibo")).toString());
    // Cleared, then the error.
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("A saída 000123 foi gravada, mas não foi possível imprimir o comprovante.\nMotivo: Impressora desligada."));
    EXPECT_TRUE(t->itens.linhas.isEmpty());
    EXPECT_EQ(pagamentoAtual(), nullptr);
    EXPECT_EQ(t->pagamentoAtual, nullptr);
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000124"));
    EXPECT_TRUE(t->BtnConfirmar->isEnabled());
    zv::teste::foto(t, QStringLiteral("gravacao_depois.png"));
    t->BtnConfirmarClick();
    EXPECT_EQ(conta("Lancto"), 1);
}

// A refused save rolls back, says why and leaves the sale on the screen to be confirmed again.
TEST_F(GravacaoTela, GravacaoRecusadaMantemATela)
{
    recusa(QStringLiteral("Caixa"), QStringLiteral("INSERT"));
    TFrmSaidas* t = vendaNaTela();
    ASSERT_NE(t, nullptr);
    bool imprimiu = false;
    impressaoDaSaida() = [&](const TSaidaGravada&) { imprimiu = true; };
    t->listaDeProdutosCompostos = {TProdutoComposto{QStringLiteral("2"), 1, 30}};
    t->BtnConfirmarClick();
    EXPECT_FALSE(imprimiu);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível salvar os dados, tente novamente!\nMotivo: ")))
        << mensagens().ultimo().toStdString();
    EXPECT_EQ(conta("Lancto"), 0);
    EXPECT_EQ(conta("IteComposicao"), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122);
    EXPECT_EQ(t->itens.linhas.size(), 2);
    EXPECT_TRUE(t->BtnConfirmar->isEnabled());
    // Accepted now: the same screen saves.
    zv::db::executa(db(), emPostgres() ? QStringLiteral("DROP TRIGGER tr_recusa_Caixa_INSERT ON Caixa")
                                       : QStringLiteral("DROP TRIGGER tr_recusa_Caixa_INSERT"));
    t->BtnConfirmarClick();
    EXPECT_TRUE(imprimiu);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento FROM Lancto")), QStringList{QStringLiteral("000123")});
}

// A grid cell that is not a number is refused by the screen's save naming the item (it used to be
// saved as a 0-quantity item still charged): nothing is written and the screen keeps its lines.
TEST_F(GravacaoTela, QuantidadeQueNaoENumeroRecusadaSemGravar)
{
    TFrmSaidas* t = vendaNaTela();
    ASSERT_NE(t, nullptr);
    t->itens.linhas[0][ColQtd] = QStringLiteral("abc");
    t->mostraItens();
    bool imprimiu = false;
    impressaoDaSaida() = [&](const TSaidaGravada&) { imprimiu = true; };
    t->BtnConfirmarClick();
    EXPECT_FALSE(imprimiu);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não foi possível salvar os dados, tente novamente!\nMotivo: "
                                                   "O valor de \"Quantidade (item 1)\" não é um número válido."));
    EXPECT_EQ(conta("Lancto"), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122);
    EXPECT_EQ(t->itens.linhas.size(), 2);
    EXPECT_TRUE(t->BtnConfirmar->isEnabled());
}

// The clerk changes nothing by typing over the codes the screen looked up: the customer chosen with
// "*" keeps the box (a supplier's code typed over it and Tab move nothing), a salesman's name typed
// over the chosen one leaves no salesman to save, and a pre-sale number
// typed over the loaded one, saved as the window closes, launches the pre-sale whose lines are
// shown. What is stored and printed is what the screen shows.
TEST_F(GravacaoTela, CodigosDigitadosSobreOsConsultadosNaoMudamAVenda)
{
    pessoa(52, "FORNECEDOR X", "F");
    // The test's payment makes 70,00.
    prevenda(500, 40, 30, {{1, 2, 20, 20}, {2, 1, 30, 30}});
    prevenda(501, 40, 30, {{2, 1, 30, 30}});
    const TFrmSaidas::ConsultaPessoa consulta = TFrmSaidas::consultaPessoa();
    TFrmSaidas::consultaPessoa() = [](const QString&, QWidget*) {
        return std::optional<QPair<QString, QString>>(qMakePair(QStringLiteral("40"), QStringLiteral("MARIA CLIENTE")));
    };
    TSaidaGravada impresso;
    impressaoDaSaida() = [&](const TSaidaGravada& s) {
        impresso = s;
        impresso.pagamento = nullptr;
    };
    const auto digitaSobre = [](QLineEdit* e, const char* texto) {
        e->setFocus();
        zv::teste::tecla(e, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(e, QString::fromLatin1(texto));
    };
    permite(22);
    item(QStringLiteral("MiSaidas"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
    ASSERT_NE(t, nullptr);

    // An order: customer 40 by the look-up and Enter, then "52" typed over the code and Tab.
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
    zv::teste::tecla(t->EdtCdCliente, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    zv::teste::tecla(t->EdtCdCliente, Qt::Key_Return);
    digitaSobre(t->EdtCdCliente, "52");
    zv::teste::tecla(t->EdtCdCliente, Qt::Key_Tab);
    EXPECT_EQ(t->EdtCdCliente->text(), QStringLiteral("40"));
    EXPECT_EQ(t->EdtCliente->text(), QStringLiteral("MARIA CLIENTE"));
    const int vendedor = t->CbxCdNome->findText(QStringLiteral("30"));
    const auto escolheVendedor = [t, vendedor] {
        t->CbxNome->setCurrentIndex(vendedor);
        Q_EMIT t->CbxNome->activated(vendedor);
    };
    escolheVendedor();
    t->EdtComissao->setText(QStringLiteral("2,00"));
    t->itens.adicionaLinhaProduto({QStringLiteral("1"), QStringLiteral("QUEIJO PRATO"), 20, 18, 10, 10, 7, QStringLiteral("C")},
                                  QStringLiteral("2"), QStringLiteral("20,00"), 0);
    t->itens.adicionaLinhaProduto({QStringLiteral("2"), QStringLiteral("PRESUNTO"), 30, 27, 15, 15, 10, QStringLiteral("C")},
                                  QStringLiteral("1"), QStringLiteral("30,00"), 0);
    t->mostraItens();
    // A salesman's name typed over the chosen one, no salesman of the list: nobody is saved for him.
    t->CbxNome->setFocus();
    t->CbxNome->lineEdit()->selectAll();
    zv::teste::digita(t->CbxNome, QStringLiteral("ZECA"));
    mensagens().limpa();
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_EQ(conta("Lancto"), 0);
    EXPECT_EQ(mensagens().textos(), QStringList{MensagemCampoObrigatorio(t->CbxNome)});
    escolheVendedor();
    zv::teste::clica(t->BtnConfirmar);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento, cdPessoa FROM Lancto")), QStringList{QStringLiteral("000123|40")})
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(impresso.cdCliente, 40);
    EXPECT_EQ(impresso.nmCliente, QStringLiteral("MARIA CLIENTE"));

    // A pre-sale: 500 loaded by its number and Tab, then 501 typed over the number and the window
    // closed with "Sim" to saving (the focus never left the number).
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem0")));
    zv::teste::digita(t->EdtLancto, QStringLiteral("500"));
    zv::teste::tecla(t->EdtLancto, Qt::Key_Tab);
    ASSERT_EQ(t->itens.linhas.size(), 2) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    digitaSobre(t->EdtLancto, "501");
    mensagens().responde({zv::Mensagens::Botao::Sim});
    fecha(QStringLiteral("MiSaidas"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento, cdPessoa FROM Lancto WHERE dsLancamento <> '000123'")),
              QStringList{QStringLiteral("000500|40")})
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrOrcamento, dsImpresso FROM Orcamento ORDER BY nrOrcamento")),
              (QStringList{QStringLiteral("500|S"), QStringLiteral("501|N")}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '000500'")).toInt(), 2);
    TFrmSaidas::consultaPessoa() = consulta;
}

// A pre-sale is sold as the screen loaded it: a change another station made to its lines or its
// header after the load refuses the sale by name, nothing sold and the pre-sale still open, and the
// screen starts over; a change to another pre-sale does not matter. The other station's step comes
// between the load (number and Tab) and the click on Confirmar.
TEST_F(GravacaoTela, PrevendaMudadaDepoisDeCarregadaNaoEVendida)
{
    impressaoDaSaida() = [](const TSaidaGravada&) {};
    permite(22);
    item(QStringLiteral("MiSaidas"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
    ASSERT_NE(t, nullptr);
    // Each case sells its own pre-sale N (and N + 50 is another one).
    const struct {
        int numero;
        const char* nome;
        const char* outraEstacao;
        bool vendida;
    } casos[] = {
        {600, "nada mais", nullptr, true},
        {601, "a outra estação mudou outra pré-venda", "UPDATE IteOrcamento SET nrQtd = 3 WHERE nrOrcamento = :N + 50", true},
        {602, "a outra estação mudou a quantidade de uma linha",
         "UPDATE IteOrcamento SET nrQtd = 3 WHERE nrOrcamento = :N AND cdProduto = 1", false},
        {603, "a outra estação cancelou uma linha", "UPDATE IteOrcamento SET dsSituacao = 'C' WHERE nrOrcamento = :N AND cdProduto = 2",
         false},
        {604, "a outra estação mudou o cliente", "UPDATE Orcamento SET cdCliente = 1 WHERE nrOrcamento = :N", false},
    };
    pessoa(1, "CONSUMIDOR");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The test's payment makes 70,00.
        prevenda(c.numero, 40, 30, {{1, 2, 20, 20}, {2, 1, 30, 30}});
        prevenda(c.numero + 50, 40, 30, {{2, 1, 30, 30}});
        zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem0")));
        t->EdtLancto->setFocus();
        zv::teste::tecla(t->EdtLancto, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(t->EdtLancto, QString::number(c.numero));
        zv::teste::tecla(t->EdtLancto, Qt::Key_Tab);
        ASSERT_EQ(t->itens.linhas.size(), 2) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromUtf8(c.outraEstacao), {{"N", c.numero}});
        const QString lancamento = QStringLiteral("000%1").arg(c.numero);
        mensagens().limpa();
        zv::teste::clica(t->BtnConfirmar);
        const int vendidas = um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :L"), {{"L", lancamento}}).toInt();
        const QString orcamento =
            linhas(QStringLiteral("SELECT dsImpresso FROM Orcamento WHERE nrOrcamento = %1").arg(c.numero)).join(QString());
        if (c.vendida) {
            EXPECT_EQ(vendidas, 1) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(orcamento, QStringLiteral("S"));
        } else {
            EXPECT_EQ(mensagens().textos(),
                      QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("a pré-venda %1").arg(c.numero))});
            EXPECT_EQ(vendidas, 0);
            EXPECT_EQ(orcamento, QStringLiteral("N"));
            EXPECT_TRUE(t->itens.linhas.isEmpty());
        }
    }
}
