#include "TesteCdProduto.h"
#include "products/tela/AlteracoesProduto.h"
#include "products/tela/ExclusaoProduto.h"
#include "products/tela/ListaCadastroProdutos.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"
#include "domain/prevenda/DAOPrevenda.h"
#include "platform/ui/Mensagens.h"

#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QSqlQueryModel>
#include <QThread>
#include <atomic>

using namespace zv::teste;

namespace {

const QString Confirmacao = QStringLiteral("Confirma a exclusão deste produto?");
const QString Sucesso = QStringLiteral("Produto excluído com sucesso!");
const QString ComMovimento = QStringLiteral("Este produto está presente em algum tipo de lançamento, logo, não será excluído.");
const QString Falha = QStringLiteral("Não é possível excluir este Produto!");

// Deleting the shown product and the change records, on the product screen opened from its menu.
class CdProdutoExclusao : public TesteCdProduto {
protected:
    // Products 12, 120 and 121 in a row of the code list; 12 with a row in every table that hangs
    // on a product, 120 with rows of its own that must stay.
    void catalogo()
    {
        cadastrosBasicos();
        produto({12, QStringLiteral("PARAFUSO 3MM")});
        produto({120, QStringLiteral("PREGO 12X12")});
        produto({121, QStringLiteral("ARRUELA 12")});
        // The branch links come with the branch registry; the table is made here while it is not.
        sql(QStringLiteral("CREATE TABLE IF NOT EXISTS iteFilialProduto (cdFilial INTEGER, cdProduto INTEGER)"));
        for (int cd : {12, 120}) {
            sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:a, :c)"),
                {{"a", QStringLiteral("789%1").arg(cd)}, {"c", cd}});
            sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto) VALUES (900, :c), (901, :c2)"), {{"c", cd}, {"c2", cd}});
            sql(QStringLiteral("INSERT INTO FCI (cdproduto, cdControleFCI) VALUES (:c, 'ABC')"), {{"c", cd}});
            sql(QStringLiteral("INSERT INTO PRODUTO_ALT_SPED (cdProduto, dsDescricao, dtIni, dtFim) VALUES (:c, 'ANTIGO', :i, :f)"),
                {{"c", cd}, {"i", QDate(2011, 7, 14)}, {"f", QDate(2024, 3, 9)}});
            sql(QStringLiteral("INSERT INTO IngredienteProduto (cdIngrediente, cdProduto) VALUES (1, :c)"), {{"c", cd}});
            sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (:c, 1), (:c2, 2)"), {{"c", cd}, {"c2", cd}});
        }
        // 12 is made of 121; 120 is made of 121 too. 12 and 120 are each other's similar product.
        sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (12, 121, 2), (120, 121, 1)"));
        sql(QStringLiteral("INSERT INTO ProdutoSimilar (cdproduto, cdsimilar) VALUES (12, 120), (120, 12), (120, 121)"));
    }

    // Rows of product `cd` in the product table and in each table hanging on it.
    QStringList linhasDe(int cd)
    {
        QStringList r;
        for (const char* t : {"Produto", "CodAdicional", "ItePromocao", "iteFilialProduto", "Formula", "IngredienteProduto",
                              "Produto_TipoCli", "FCI", "PRODUTO_ALT_SPED"})
            if (um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdProduto = :c").arg(QString::fromLatin1(t)), {{"c", cd}}).toInt() > 0)
                r << QString::fromLatin1(t);
        if (um(QStringLiteral("SELECT COUNT(*) FROM ProdutoSimilar WHERE cdproduto = :c OR cdsimilar = :c2"), {{"c", cd}, {"c2", cd}})
                .toInt()
            > 0)
            r << QStringLiteral("ProdutoSimilar");
        return r;
    }
    const QStringList todas{QStringLiteral("Produto"), QStringLiteral("CodAdicional"), QStringLiteral("ItePromocao"),
                            QStringLiteral("iteFilialProduto"), QStringLiteral("Formula"), QStringLiteral("IngredienteProduto"),
                            QStringLiteral("Produto_TipoCli"), QStringLiteral("FCI"), QStringLiteral("PRODUTO_ALT_SPED"), QStringLiteral("ProdutoSimilar")};

    // Event-log rows: text|launch|option|user.
    QStringList eventos()
    {
        QStringList r;
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, dsLancamento, cdOpcao, cdUsuario FROM LogEventos ORDER BY cdSequencial"));
        q.executa();
        while (q.proxima())
            r << QStringLiteral("%1|%2|%3|%4").arg(q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(),
                                                   q.valor(3).toString());
        return r;
    }

    // The screen opened on the code list "12", the product `cd` shown on the data page.
    TFrmCdProduto* abreNo(int cd, const QString& modos = QStringLiteral("VNAEI"), const QString& codigos = QStringLiteral("12"))
    {
        TFrmCdProduto* t = abreProdutos(modos);
        if (!t)
            return nullptr;
        listaPorCodigo(t, codigos);
        mostra(t, cd);
        return t;
    }

    // Closes the screen and lets it go, so its menu item opens it again.
    void fecha(TFrmCdProduto* t)
    {
        t->close();
        processa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
    }

    QStringList codigosListados(TFrmCdProduto* t)
    {
        QStringList r;
        for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
            r << t->ADOQryConsulta->record(i).value(QStringLiteral("Código")).toString();
        return r;
    }
};

// A launch item, a quote item or another product's formula keeps the product: the message says
// why, nothing is deleted and nothing is logged. So does any other row that names the product (a
// lost sale, a purchase order's item), with the removal's failure message.
TEST_F(CdProdutoExclusao, Recusada_ComLancamentoOrcamentoOuComoComponente_NadaMuda)
{
    const struct {
        const char* caso;
        int produto;
        const char* movimento; // SQL seeding the movement, or null
        QString mensagem;
    } casos[] = {
        {"item de orçamento", 12, "INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (5, 1, 12)", ComMovimento},
        {"item de lançamento", 12,
         "INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto) VALUES ('000001', 100, 'F', 12)",
         ComMovimento},
        {"componente de fórmula", 121, nullptr,
         QStringLiteral("Este produto faz parte da fórmula do produto 12 - PARAFUSO 3MM, logo, não será excluído.")},
        // Named by rows that no look of the screen knows: the schema's reference list, checked
        // inside the removal's transaction.
        {"venda perdida", 12, "INSERT INTO VendasPerdidas (cdProduto, nrQtd) VALUES (12, 2)", Falha},
        {"item de pedido de compra", 12, "INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd) VALUES (7, 1, 12, 2)", Falha},
    };
    catalogo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.movimento)
            sql(QString::fromLatin1(c.movimento));
        const QStringList antes = linhasDe(c.produto);
        TFrmCdProduto* t = abreNo(c.produto);
        ASSERT_NE(t, nullptr);
        mensagens().limpa();
        mensagens().responde({true});
        clica(t->BtnMdExcluir);
        EXPECT_EQ(mensagens().textos(), (QStringList{Confirmacao, c.mensagem}));
        EXPECT_EQ(linhasDe(c.produto), antes);
        EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Produto WHERE cdProduto = :c"), {{"c", c.produto}}).toString(),
                  QStringLiteral("S"));
        EXPECT_EQ(eventos(), QStringList());
        EXPECT_EQ(t->EdtCodProd->text(), QString::number(c.produto)) << "the screen stays on the product";
        fecha(t);
        sql(QStringLiteral("DELETE FROM IteOrcamento"));
        sql(QStringLiteral("DELETE FROM IteLcto"));
        sql(QStringLiteral("DELETE FROM VendasPerdidas"));
        sql(QStringLiteral("DELETE FROM ItePedComp"));
    }
}

// A movement recorded after the question (another workstation meanwhile) still stops the
// removal: the check belongs to the removal's transaction.
TEST_F(CdProdutoExclusao, MovimentoGravadoDepoisDaPergunta_Recusa)
{
    catalogo();
    TFrmCdProduto* t = abreNo(12);
    ASSERT_NE(t, nullptr);
    // The quote item arrives while the question is up.
    class Outra : public GravadorMensagens {
    public:
        std::function<void()> aoPerguntar;
        bool pergunta(const QString& texto, const QString& titulo) override
        {
            aoPerguntar();
            return GravadorMensagens::pergunta(texto, titulo);
        }
    };
    auto* outra = new Outra;
    outra->aoPerguntar = [this] { sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (5, 1, 12)")); };
    auto anterior = zv::Mensagens::troca(std::unique_ptr<zv::Mensagens>(outra));
    clica(t->BtnMdExcluir);
    const QStringList textos = outra->textos();
    zv::Mensagens::troca(std::move(anterior));
    EXPECT_EQ(textos, (QStringList{Confirmacao, ComMovimento}));
    EXPECT_EQ(linhasDe(12), todas);
}

// Without cloud synchronisation the product goes with every row that hangs on it, in one go; the
// other products keep theirs. The list comes back on the row number the product had; the last
// row's removal leaves the list on its first row.
TEST_F(CdProdutoExclusao, Excluida_SemNuvem_LevaTodasAsLinhasDoProduto)
{
    catalogo();
    const QStringList de120 = linhasDe(120);
    TFrmCdProduto* t = abreNo(12);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(codigosListados(t), (QStringList{QStringLiteral("12"), QStringLiteral("120"), QStringLiteral("121")}));
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().textos(), (QStringList{Confirmacao, Sucesso}));
    EXPECT_EQ(linhasDe(12), QStringList());
    EXPECT_EQ(linhasDe(120), de120) << "only the pairs with 12 left ProdutoSimilar; 120-121 stays";
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ProdutoSimilar")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Formula WHERE cdProduto = 120")).toInt(), 1);
    const QStringList ev = eventos();
    ASSERT_EQ(ev.size(), 1);
    EXPECT_TRUE(ev[0].startsWith(QStringLiteral("Exclusão de produto. ("))) << ev[0].toStdString();
    EXPECT_TRUE(ev[0].endsWith(QStringLiteral(") |12|1|7"))) << ev[0].toStdString();
    EXPECT_EQ(codigosListados(t), (QStringList{QStringLiteral("120"), QStringLiteral("121")}));
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("120")) << "row 0 again: the next product";
    EXPECT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));

    // The last row: the list returns to its first row. 121 is no longer a component once 120's
    // formula is gone.
    sql(QStringLiteral("DELETE FROM Formula"));
    mostra(t, 121);
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().textos(), (QStringList{Confirmacao, Sucesso}));
    EXPECT_EQ(codigosListados(t), QStringList{QStringLiteral("120")});
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("120"));
}

// Under cloud synchronisation (with the cloud server's address) the product is deactivated and
// loses only the link to the store's own branch, found by the CNPJ's digits whatever its
// punctuation; without the address the row is deleted.
TEST_F(CdProdutoExclusao, Nuvem_DesativaEDesligaSoAFilialPropria)
{
    const struct {
        const char* caso;
        QString ip;
        QString cnpjLoja;
        QStringList filiais12; // branch links of 12 left
        QString ativo;         // dsAtivo left ("" when the row is gone)
    } casos[] = {
        {"CNPJ pontuado na loja", QStringLiteral("10.0.0.5"), QStringLiteral("12.345.678/0001-95"), {QStringLiteral("901")},
         QStringLiteral("N")},
        {"CNPJ só dígitos na loja", QStringLiteral("10.0.0.5"), QStringLiteral("12345678000195"), {QStringLiteral("901")},
         QStringLiteral("N")},
        {"sem o endereço da nuvem", QString(), QStringLiteral("12345678000195"), {}, QString()},
    };
    catalogo();
    // Branch 900 is the store; 901 another branch.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) VALUES (900, 'LOJA CENTRO', 'I', 'S', 'J'), "
                       "(901, 'LOJA BAIRRO', 'I', 'S', 'J')"));
    sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (900, '12345678000195'), (901, '98765432000110')"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql(QStringLiteral("DELETE FROM iteFilialProduto WHERE cdProduto = 120"));
        sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto) VALUES (900, 120), (901, 120)"));
        sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'S'"));
        sql(QStringLiteral("DELETE FROM LogEventos"));
        EstadoLogin().SyncProdutoNuvem = true;
        EstadoLogin().dsIPMaquinaVirtual = c.ip;
        EstadoLogin().dsCGC = c.cnpjLoja;
        TFrmCdProduto* t = abreNo(120);
        ASSERT_NE(t, nullptr);
        mensagens().limpa();
        mensagens().responde({true});
        clica(t->BtnMdExcluir);
        EXPECT_EQ(mensagens().textos(), (QStringList{Confirmacao, Sucesso}));
        QStringList filiais;
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdFilial FROM iteFilialProduto WHERE cdProduto = 120 ORDER BY cdFilial"));
        q.executa();
        while (q.proxima())
            filiais << q.valor(0).toString();
        EXPECT_EQ(filiais, c.filiais12);
        EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Produto WHERE cdProduto = 120")).toString(), c.ativo);
        if (!c.ativo.isEmpty()) {
            EXPECT_EQ(linhasDe(120), todas) << "a deactivated product keeps its rows";
        }
        EXPECT_EQ(eventos().size(), 1);
        fecha(t);
        if (c.ativo.isEmpty())
            return; // the last case deleted 120
    }
}

// A product whose code has more digits than the screen once gave its box (from an import or another
// branch): the boxes show every code whole, and the delete removes that product, never the one
// whose code is its first six digits.
TEST_F(CdProdutoExclusao, CodigoLongo_ExcluiOProdutoInteiro)
{
    catalogo();
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1234567, 'IMPORTADOS')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (7654321, 'DA MATRIZ', 1234567)"));
    produto({1234567, QStringLiteral("PARAFUSO DA MATRIZ"),
             {{QStringLiteral("cdGrupo"), 1234567}, {QStringLiteral("cdSubGrupo"), 7654321}, {QStringLiteral("codPedidoOnline"), 9876543}}});
    produto({123456, QStringLiteral("PARAFUSO DA LOJA")});
    TFrmCdProduto* t = abreNo(1234567);
    ASSERT_NE(t, nullptr);
    const struct {
        QLineEdit* caixa;
        const char* texto;
    } caixas[] = {{t->EdtCodProd, "1234567"}, {t->EdtCdGrupo, "1234567"}, {t->EdtcdSubGrupo, "7654321"}, {t->EdtCodPedidoOnline, "9876543"}};
    for (const auto& c : caixas) {
        EXPECT_EQ(c.caixa->text(), QString::fromLatin1(c.texto)) << c.caixa->objectName().toStdString();
        EXPECT_EQ(c.caixa->maxLength(), 9) << c.caixa->objectName().toStdString() << ": an INTEGER's nine digits";
    }
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().textos(), (QStringList{Confirmacao, Sucesso}));
    EXPECT_EQ(linhasDe(1234567), QStringList());
    EXPECT_EQ(linhasDe(123456), (QStringList{QStringLiteral("Produto"), QStringLiteral("ItePromocao")})) << "the other product stays";
    const QStringList ev = eventos();
    ASSERT_EQ(ev.size(), 1);
    EXPECT_TRUE(ev[0].endsWith(QStringLiteral(") |1234567|1|7"))) << ev[0].toStdString();
}

// "No" to the confirmation: nothing changes and nothing is logged. The question as the user sees it.
TEST_F(CdProdutoExclusao, NaoNaConfirmacao_NadaMudaNemRegistra)
{
    catalogo();
    TFrmCdProduto* t = abreNo(12);
    ASSERT_NE(t, nullptr);
    // The program's own message boxes, for the picture.
    auto anterior = zv::Mensagens::troca(std::make_unique<zv::MensagensQt>());
    QString pergunta;
    // Answers once the box is up (it may take a few turns of the event loop).
    std::function<void(int)> responde = [&](int tentativas) {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            if (tentativas > 0)
                QTimer::singleShot(20, [&, tentativas] { responde(tentativas - 1); });
            return;
        }
        pergunta = caixa->text();
        foto(caixa, QStringLiteral("cdproduto-exclusao-confirmacao.png"));
        for (QAbstractButton* b : caixa->buttons())
            if (caixa->buttonRole(b) == QMessageBox::NoRole)
                b->click();
    };
    QTimer::singleShot(0, [&] { responde(100); });
    clica(t->BtnMdExcluir);
    zv::Mensagens::troca(std::move(anterior));
    EXPECT_EQ(pergunta, Confirmacao);
    EXPECT_EQ(linhasDe(12), todas);
    EXPECT_EQ(eventos(), QStringList());
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12"));
}

// Without the delete right of tag 19 the check says so and the screen reloads the product; no
// question is asked.
TEST_F(CdProdutoExclusao, SemDireitoDeExcluir_AcessoNegado)
{
    catalogo();
    TFrmCdProduto* t = abreNo(12, QStringLiteral("VNAI"));
    ASSERT_NE(t, nullptr);
    mensagens().limpa();
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(linhasDe(12), todas);
    EXPECT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12"));
}

// A failure inside the removal (here the event log) undoes every delete of it.
TEST_F(CdProdutoExclusao, FalhaNaTransacao_DesfazTudo)
{
    catalogo();
    TFrmCdProduto* t = abreNo(12);
    ASSERT_NE(t, nullptr);
    escondeTabela(QStringLiteral("LogEventos"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().textos(), (QStringList{Confirmacao, Falha}));
    EXPECT_EQ(linhasDe(12), todas);
    EXPECT_EQ(codigosListados(t), (QStringList{QStringLiteral("12"), QStringLiteral("120"), QStringLiteral("121")}));
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12"));
}

// The fiscal-description history: each call records the description valid up to yesterday.
TEST_F(CdProdutoExclusao, HistoricoDescricaoSped)
{
    struct Mudanca {
        QDate dia;
        const char* anterior;
    };
    const struct {
        const char* caso;
        std::vector<Mudanca> mudancas;
        QStringList periodos; // dtIni|dtFim|description, by dtFim
    } casos[] = {
        {"primeira mudança", {{QDate(2024, 3, 10), "PARAFUSO"}}, {QStringLiteral("2011-07-14|2024-03-09|PARAFUSO")}},
        {"segunda mudança no mesmo dia guarda a descrição de ontem",
         {{QDate(2024, 3, 10), "PARAFUSO"}, {QDate(2024, 3, 10), "PARAFUSO INOX"}},
         {QStringLiteral("2011-07-14|2024-03-09|PARAFUSO")}},
        {"mudança no dia seguinte: um período de um dia",
         {{QDate(2024, 3, 10), "PARAFUSO"}, {QDate(2024, 3, 11), "PARAFUSO INOX"}},
         {QStringLiteral("2011-07-14|2024-03-09|PARAFUSO"), QStringLiteral("2024-03-10|2024-03-10|PARAFUSO INOX")}},
        {"mudança dias depois",
         {{QDate(2024, 3, 10), "PARAFUSO"}, {QDate(2024, 4, 2), "PARAFUSO INOX"}},
         {QStringLiteral("2011-07-14|2024-03-09|PARAFUSO"), QStringLiteral("2024-03-10|2024-04-01|PARAFUSO INOX")}},
    };
    produto({12, QStringLiteral("PARAFUSO 3MM")});
    produto({13, QStringLiteral("OUTRO")});
    sql(QStringLiteral("INSERT INTO PRODUTO_ALT_SPED (cdProduto, dsDescricao, dtIni, dtFim) VALUES (13, 'X', :i, :f)"),
        {{"i", QDate(2011, 7, 14)}, {"f", QDate(2024, 3, 20)}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql(QStringLiteral("DELETE FROM PRODUTO_ALT_SPED WHERE cdProduto = 12"));
        for (const Mudanca& m : c.mudancas)
            zv::cadprodutos::gravaAlteracaoDescricaoSped(db(), 12, QString::fromUtf8(m.anterior), m.dia);
        QStringList periodos;
        zv::db::Consulta q(db(), QStringLiteral("SELECT dtIni, dtFim, dsDescricao FROM PRODUTO_ALT_SPED WHERE cdProduto = 12 ORDER BY dtFim"));
        q.executa();
        while (q.proxima())
            periodos << QStringLiteral("%1|%2|%3").arg(q.valor(0).toDate().toString(Qt::ISODate),
                                                      q.valor(1).toDate().toString(Qt::ISODate), q.valor(2).toString());
        EXPECT_EQ(periodos, c.periodos);
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_ALT_SPED WHERE cdProduto = 13")).toInt(), 1) << "other products untouched";

    // Inside the caller's transaction: undone with it.
    sql(QStringLiteral("DELETE FROM PRODUTO_ALT_SPED WHERE cdProduto = 12"));
    {
        zv::db::Transacao tr(db());
        zv::cadprodutos::gravaAlteracaoDescricaoSped(db(), 12, QStringLiteral("PARAFUSO"), QDate(2024, 3, 10));
        tr.desfaz();
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_ALT_SPED WHERE cdProduto = 12")).toInt(), 0);
}

// Loading a product fills the price-change record: the stored prices rounded to four decimals
// (ties to even), the new prices from the screen (the pending ones while re-marking is on), the
// user and the run date.
TEST_F(CdProdutoExclusao, PreencherProdutoAlterado_PrecosDoBancoEDaTela)
{
    const struct {
        const char* caso;
        bool remarcacao;
        zv::Currency varejoNovo, atacadoNovo;
    } casos[] = {
        {"sem remarcação: os preços em vigor", false, zv::Currency::deTexto(QStringLiteral("5,00")),
         zv::Currency::deTexto(QStringLiteral("4,00"))},
        {"com remarcação: os preços pendentes", true, zv::Currency::deTexto(QStringLiteral("6,00")),
         zv::Currency::deTexto(QStringLiteral("4,50"))},
    };
    cadastrosBasicos();
    // Halves at the fifth decimal, exact in binary: 0,65625 → 0,6562; 2,03125 → 2,0312; 1,09375 → 1,0938.
    produto({12, QStringLiteral("PARAFUSO 3MM"),
             {{QStringLiteral("vlCompra"), 0.65625},
              {QStringLiteral("vlPreco"), 5.0},
              {QStringLiteral("vlPrecoNovo"), 6.0},
              {QStringLiteral("vlAtacado"), 4.0},
              {QStringLiteral("vlAtacadoNovo"), 4.5}}});
    produto({13, QStringLiteral("PREGO"), {{QStringLiteral("vlCompra"), 1.0}, {QStringLiteral("vlPreco"), 2.03125},
                                           {QStringLiteral("vlAtacado"), 1.09375}}});
    const QDate execucao = zv::db::Relogio::dataExecucao();
    zv::db::Relogio::fixaDataExecucao(QDate(2026, 5, 4));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EstadoLogin().informarRemarcacao = c.remarcacao;
        TFrmCdProduto* t = abreNo(13, QStringLiteral("VNAEI"), QStringLiteral("1"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->produtoAlterado().cdProduto(), 13);
        EXPECT_EQ(t->produtoAlterado().precoVarejoAntigo(), zv::Currency::deTexto(QStringLiteral("2,0312")));
        EXPECT_EQ(t->produtoAlterado().precoAtacadoAntigo(), zv::Currency::deTexto(QStringLiteral("1,0938")));

        mostra(t, 12);
        const TProdutoAlterado& a = t->produtoAlterado();
        EXPECT_EQ(a.cdProduto(), 12) << "refilled for the product shown";
        EXPECT_EQ(a.cdPessoa(), 7);
        EXPECT_EQ(a.precoCompraAntigo(), zv::Currency::deTexto(QStringLiteral("0,6562")));
        EXPECT_EQ(a.precoVarejoAntigo(), zv::Currency::deTexto(QStringLiteral("5")));
        EXPECT_EQ(a.precoAtacadoAntigo(), zv::Currency::deTexto(QStringLiteral("4")));
        EXPECT_EQ(a.precoCompraNovo(), zv::Currency::deTexto(t->EdtValCompra->text()));
        EXPECT_EQ(a.precoVarejoNovo(), c.varejoNovo);
        EXPECT_EQ(a.precoAtacadoNovo(), c.atacadoNovo);
        for (const QDateTime& d : {a.dataAlteracaoCompra(), a.dataAlteracaoVarejo(), a.dataAlteracaoAtacado()})
            EXPECT_EQ(d, QDateTime(QDate(2026, 5, 4), QTime(0, 0)));
        fecha(t);
    }
    zv::db::Relogio::fixaDataExecucao(execucao);
}

} // namespace

namespace {

// A quote of product 12 as the sale screen saves it (loaded with the product before the save).
TPrevenda orcamentoDe12(int numero)
{
    TPrevenda p;
    p.setnumeroPrevenda(numero);
    TFuncionario vendedor;
    vendedor.setcodigo(100);
    p.setvendedor(vendedor);
    TCliente cliente;
    cliente.setcodigo(200);
    p.setCliente(cliente);
    p.setdataEmissao(QDateTime(QDate(2026, 3, 16), QTime(9, 30)));
    TItemPrevenda i(12);
    i.setquantidade(1);
    i.setprecoVenda(10);
    i.setprecoBruto(10);
    p.itens = {i};
    return p;
}

} // namespace

// Another workstation writes a quote of the product while it is being removed, through a
// connection of its own. Whichever comes first, the other one sees it: a quote written first stops
// the removal; a removal first refuses the quote. Never a quote of a product that is gone.
TEST_F(CdProdutoExclusao, OrcamentoDeOutraEstacaoDuranteAExclusao)
{
    using zv::cadprodutos::OpcoesExclusao;
    using zv::cadprodutos::ResultadoExclusao;
    catalogo();
    const bool servidor = emPostgres();
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    // Runs `corpo` on a connection of its own, in a transaction held until `solta` turns true.
    struct Estacao {
        std::atomic<bool> dentro{false}, solta{false}, fim{false};
        QString erro;
    };
    const auto roda = [&](Estacao& e, const QString& nome, std::function<void()> corpo) {
        return QThread::create([&e, nome, corpo, p] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                DefineConexaoDaThread(nome);
                {
                    zv::db::Transacao t(c);
                    corpo();
                    e.dentro = true;
                    for (int i = 0; !e.solta && i < 2000; ++i)
                        QThread::msleep(5);
                    t.confirma();
                }
            } catch (const std::exception& x) {
                e.erro = zv::mensagemDe(x);
            }
            e.dentro = true;
            e.fim = true;
            DefineConexaoDaThread(QString());
            zv::db::fecha(nome);
        });
    };
    const auto esperaDentro = [](Estacao& e) {
        for (int i = 0; !e.dentro && i < 2000; ++i)
            QThread::msleep(5);
    };
    // The other one is held up meanwhile (PostgreSQL: by the row lock; SQLite: by the write lock).
    const auto esperaParada = [&](Estacao& e) {
        QThread::msleep(servidor ? 300 : 100);
        EXPECT_FALSE(e.fim.load()) << "não esperou a outra estação";
    };

    // 1. The quote first: the removal waits for it and then finds the movement.
    {
        Estacao venda, exclusao;
        ResultadoExclusao r;
        std::unique_ptr<QThread> a(roda(venda, QStringLiteral("venda1"), [o = orcamentoDe12(500)]() mutable {
            TDAOPrevenda::inserirPrevenda(o, false, false);
        }));
        a->start();
        esperaDentro(venda);
        std::unique_ptr<QThread> b(roda(exclusao, QStringLiteral("exclusao1"), [&] {
            r = zv::cadprodutos::excluiProduto(ConexaoAtual(), 12, OpcoesExclusao{});
        }));
        b->start();
        esperaParada(exclusao);
        venda.solta = true;
        exclusao.solta = true;
        a->wait();
        b->wait();
        EXPECT_EQ(venda.erro, QString());
        EXPECT_EQ(exclusao.erro, QString());
        EXPECT_EQ(r.situacao, ResultadoExclusao::ComMovimento);
        EXPECT_EQ(linhasDe(12), todas);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE cdProduto = 12")).toInt(), 1);
    }
    sql(QStringLiteral("DELETE FROM IteOrcamento"));
    sql(QStringLiteral("DELETE FROM Orcamento"));

    // 2. The removal first: the quote waits for it and is then refused; nothing of it is written.
    {
        Estacao venda, exclusao;
        ResultadoExclusao r;
        std::unique_ptr<QThread> b(roda(exclusao, QStringLiteral("exclusao2"), [&] {
            r = zv::cadprodutos::excluiProduto(ConexaoAtual(), 12, OpcoesExclusao{});
        }));
        b->start();
        esperaDentro(exclusao);
        std::unique_ptr<QThread> a(roda(venda, QStringLiteral("venda2"), [o = orcamentoDe12(501)]() mutable {
            TDAOPrevenda::inserirPrevenda(o, false, false);
        }));
        a->start();
        esperaParada(venda);
        exclusao.solta = true;
        venda.solta = true;
        b->wait();
        a->wait();
        EXPECT_EQ(exclusao.erro, QString());
        EXPECT_EQ(r.situacao, ResultadoExclusao::Excluido);
        EXPECT_EQ(venda.erro, QStringLiteral("Falha ao inserir pré-venda. Motivo: O produto 12 não está cadastrado (pode ter sido "
                                             "excluído por outra estação). Nada foi gravado."));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).toInt(), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento")).toInt(), 0);
        EXPECT_TRUE(linhasDe(12).isEmpty());
    }
}
