// Product writes: the row with its promotion row and formula, the branch import, the cloud change
// table on the store's database and on another one (queue and resend), stock write-offs, the
// tax-data update and the formula removal.
#include "frame/data/DModulo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "domain/produtos/NEGProduto.h"
#include "TesteDominio.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <memory>

using zv::teste::TesteDominio;
using zv::teste::erroDe;

namespace {

QDateTime inicioDoDia(int d, int m, int a) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

class ProdutoEscrita : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'T', 18, 0)"));
        // The components of the kit `completo` builds: a formula row names a stored product.
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (2, 'PO'), (3, 'EMBALAGEM')"));
    }
    void TearDown() override
    {
        m_dm.reset();
        zv::db::fecha(QString::fromLatin1(TDModulo::NomeConexaoWEB));
        TesteDominio::TearDown();
    }

    // A product with every group of columns filled: retail promotion on, wholesale off; a kit of
    // two components (the third entry, after an empty name, is not part of it).
    static TDOMProduto completo(int codigo)
    {
        TDOMProduto p(codigo, QStringLiteral("CAFE TORRADO 500G"));
        p.setnrQtdReal(12);
        p.setnrQtdContab(10);
        p.setdsAtivo(true);
        p.settipoComposicao(TTipoComposicaoProduto::composto);
        p.setvlPreco(15.9);
        p.setvlPrecoNovo(16.5);
        p.setvlAtacado(14.2);
        p.setvlAtacadoNovo(14.8);
        p.setreferenciaFabrica(QStringLiteral("REF-9"));
        p.setcodigoBarras(QStringLiteral("7891234567895"));
        TUnidade u;
        u.setunidade(QStringLiteral("UN"));
        p.setunidade(u);
        p.setprateleira(QStringLiteral("A1"));
        p.setdescricaoNota(QStringLiteral("CAFE TORRADO"));
        p.setreferenciaInterna(QStringLiteral("DIC-1"));
        p.setvlCompra(9.75);
        p.setnrCustoAquisicao(zv::Currency::deTexto(QStringLiteral("10,1234")));
        p.setnrMargem(zv::Currency::deTexto(QStringLiteral("35,5")));
        TNcm ncm;
        ncm.setcodigo(77);
        ncm.setncm(QStringLiteral("09012100"));
        p.setncm(ncm);
        p.setcst(QStringLiteral("000"));
        p.setdsSituacaoTributaria(QStringLiteral("01"));
        p.setdtCompra(QDateTime(QDate(2026, 2, 1), QTime(14, 30)));
        p.setdsCFOPD(QStringLiteral("5102"));
        p.setdsCFOPEntF(QStringLiteral("2102"));
        p.setvlCustoMedio(9.1);
        p.setGrupo(TGrupo(3, QStringLiteral("BEBIDAS"), false));
        p.setSubgrupo(TSubgrupo(4, QStringLiteral("CAFES")));
        TFornecedor f;
        f.setcodigo(50);
        p.setFornecedor(f);
        p.setFabricante(TFabricante(51, QStringLiteral("TORREFACAO")));
        p.setespecificacao(QStringLiteral("Grãos selecionados"));
        p.setnrDiasValidade(180);
        p.setdsOcultarLote(QStringLiteral("1"));
        p.setdsPromocao(QStringLiteral("S"));
        p.setPrecoPromocao(13.9);
        p.setdtInicioPromocao(inicioDoDia(10, 3, 2026));
        p.setdtFimPromocao(inicioDoDia(20, 3, 2026));
        p.setdsPromocaoAtacado(QStringLiteral("N"));
        p.setdsTIPO_ITEM(QStringLiteral("00"));
        p.setdsCaminho(QStringLiteral("30"));
        TFormula formula;
        QList<TIngredientes> itens = formula.listaIngredientes();
        itens[0] = {2, QStringLiteral("PO"), {}, 0.5};
        itens[1] = {3, QStringLiteral("EMBALAGEM"), {}, 1};
        itens[3] = {22, QStringLiteral("DEPOIS DO FIM"), {}, 1};
        formula.setlistaIngredientes(itens);
        p.setformula(formula);
        return p;
    }

    QString linha(const QString& tabela, const QString& colunas, int cdProduto)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT %1 FROM %2 WHERE cdProduto = :c").arg(colunas, tabela));
        q.executa({{"c", cdProduto}});
        if (!q.proxima())
            return QStringLiteral("(nenhuma)");
        QStringList r;
        for (int i = 0; i < q.registro().count(); ++i) {
            const QVariant v = q.valor(i);
            r << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        return r.join(QLatin1Char('|'));
    }

    QList<int> formula(int cdProduto)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdProdFormula FROM Formula WHERE cdProduto = :c ORDER BY cdProdFormula"));
        q.executa({{"c", cdProduto}});
        QList<int> r;
        while (q.proxima())
            r << q.valor(0).toInt();
        return r;
    }

    // A data module whose ConexaoWEB reaches `stringNuvem` (the store's own database when empty).
    void moduloComNuvem(const QString& stringNuvem = {})
    {
        m_dm = std::make_unique<TDModulo>();
        m_dm->conecta(stringConexao());
        m_dm->defineConexaoWEB(stringNuvem); // empty: a copy of the main connection's string
    }
    // Another database for the cloud: a SQLite file of the test (on both engines), with the
    // schema when `comEsquema`, else empty (every write on it fails).
    QString nuvem(bool comEsquema)
    {
        zv::db::ParametrosConexao p;
        p.banco = QDir(pasta()).filePath(QStringLiteral("nuvem.db"));
        if (comEsquema)
            zv::db::comConexaoAvulsa(QStringLiteral("nuvem"), p, [](const QSqlDatabase& d) { zv::db::aplicaEsquema(d); });
        return p.paraTexto();
    }
    QVariant naNuvem(const QString& consulta)
    {
        return zv::db::escalar(m_dm->abreConexaoWEB(), consulta);
    }

    std::unique_ptr<TDModulo> m_dm;
};

// The row follows the column map: the flags, the referenced codes, the NCM code and text, the
// crossed promotion flags, money as numbers, the server's date of registration, the promotion row
// and the formula up to its first empty entry.
TEST_F(ProdutoEscrita, InsercaoGravaOProdutoPeloMapaDeColunas)
{
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 3, 20), QTime(8, 0)));
    TDOMProduto p = completo(7);
    TNEGProduto::inserirProduto(p, false);
    EXPECT_EQ(p.cdProduto(), 7);

    struct Caso {
        const char* colunas;
        const char* esperado;
    } casos[] = {
        {"nmProduto, dsProdutoNota, dsAtivo, dsUnidade, cdFabricante, dsReferencia, cdCodigoDic",
         "CAFE TORRADO 500G|CAFE TORRADO|S|UN|7891234567895|REF-9|DIC-1"},
        {"nrQtdReal, nrQtdContab, vlCustoMedio, vlPreco, vlPrecoNovo, vlAtacado, vlAtacadoNovo", "12|10|9.1|15.9|16.5|14.2|14.8"},
        {"cdGrupo, cdSubGrupo, cdPessoa, cdPessoa_1", "3|4|50|51"},
        {"cdClassificacaoFiscal, dsMercosul, dsSituacaoTributaria, dsCodTributacao", "77|09012100|000|01"},
        {"nrCustoAquisicao, nrMargem", "10.1234|35.5"},
        {"dsPromocao, dsPromocaoVarejo, dsOcultarLote, nrDiasValidade", "N|S|1|180"},
        {"dsEspecificacao, dsCFOPD, dsCFOPEntF", "Grãos selecionados|5102|2102"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linha(QStringLiteral("Produto"), QString::fromLatin1(c.colunas), 7), QString::fromUtf8(c.esperado)) << c.colunas;
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtCadastro FROM Produto WHERE cdProduto = 7"))).date(), QDate(2026, 3, 20));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtCompra FROM Produto WHERE cdProduto = 7"))).date(), QDate(2026, 2, 1));
    EXPECT_EQ(linha(QStringLiteral("ItePromocao"), QStringLiteral("dsPromocao, vlPreco, dsPromocaoAtacado, vlAtacado"), 7),
              QStringLiteral("S|13.9|N|0"));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtFim FROM ItePromocao WHERE cdProduto = 7"))).date(), QDate(2026, 3, 20));
    EXPECT_EQ(formula(7), (QList<int>{2, 3}));
}

// A code already in use: the product goes under the largest code plus one, with its promotion row
// and formula under that code, and the object carries the code it was stored under. A simple
// product writes no formula.
TEST_F(ProdutoEscrita, CodigoOcupadoGravaSobOMaiorMaisUmEDevolveOCodigo)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (5, 'ANTIGO'), (9, 'OUTRO')"));
    TDOMProduto p = completo(5);
    TNEGProduto::inserirProduto(p, false);
    EXPECT_EQ(p.cdProduto(), 10);
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nmProduto"), 5), QStringLiteral("ANTIGO"));
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nmProduto"), 10), QStringLiteral("CAFE TORRADO 500G"));
    EXPECT_EQ(linha(QStringLiteral("ItePromocao"), QStringLiteral("dsPromocao"), 10), QStringLiteral("S"));
    EXPECT_EQ(linha(QStringLiteral("ItePromocao"), QStringLiteral("dsPromocao"), 5), QStringLiteral("(nenhuma)"));
    EXPECT_EQ(formula(10), (QList<int>{2, 3}));
    EXPECT_TRUE(formula(5).isEmpty());

    // The code written back is the one a following change finds.
    p.setdescricao(QStringLiteral("CAFE ALTERADO"));
    TNEGProduto::AlteraProduto(p, false);
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nmProduto"), 10), QStringLiteral("CAFE ALTERADO"));
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nmProduto"), 5), QStringLiteral("ANTIGO"));

    TDOMProduto simples(30, QStringLiteral("SIMPLES"));
    simples.setformula(completo(0).formula());
    TNEGProduto::inserirProduto(simples, false);
    EXPECT_TRUE(formula(30).isEmpty());
}

// A product from another branch: inserted without this store's stock and average cost; changed
// only in its base columns (stock, costs, margins, CFOPs and the promotion row stay).
TEST_F(ProdutoEscrita, ImportacaoDeFilialPreservaOsDadosDaLoja)
{
    TDOMProduto p = completo(7);
    TNEGProduto::inserirProduto(p, true);
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nrQtdReal, nrQtdContab, vlCustoMedio, vlPreco"), 7),
              QStringLiteral("0|0|0|15.9"));

    TDOMProduto outra = completo(7);
    outra.setdescricao(QStringLiteral("CAFE DA FILIAL"));
    outra.setvlPreco(17);
    outra.setnrQtdReal(99);
    outra.setvlCustoMedio(1);
    outra.setnrMargem(zv::Currency::deInteiro(1));
    outra.setdsCFOPD(QStringLiteral("5405"));
    outra.setdsPromocao(QStringLiteral("N"));
    outra.setPrecoPromocao(1);
    TNEGProduto::AlteraProduto(outra, true);
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nmProduto, vlPreco, nrQtdReal, vlCustoMedio, nrMargem, dsCFOPD"), 7),
              QStringLiteral("CAFE DA FILIAL|17|0|0|35.5|5102"));
    EXPECT_EQ(linha(QStringLiteral("ItePromocao"), QStringLiteral("dsPromocao, vlPreco"), 7), QStringLiteral("S|13.9"));

    // The store's own change writes them all.
    TNEGProduto::AlteraProduto(outra, false);
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nrQtdReal, vlCustoMedio, nrMargem, dsCFOPD"), 7),
              QStringLiteral("99|1|1|5405"));
    EXPECT_EQ(linha(QStringLiteral("ItePromocao"), QStringLiteral("dsPromocao, vlPreco"), 7), QStringLiteral("N|1"));
}

TEST_F(ProdutoEscrita, AlteracaoSemEspecificacaoOuValidadeMantemOsGravados)
{
    TDOMProduto p = completo(7);
    TNEGProduto::inserirProduto(p, false);
    struct Caso {
        const char* especificacao;
        int validade;
        const char* esperado;
    } casos[] = {
        {"", 0, "Grãos selecionados|180"},
        {"", -3, "Grãos selecionados|180"},
        {"Moagem média", 1, "Moagem média|1"},
    };
    for (const Caso& c : casos) {
        p.setespecificacao(QString::fromUtf8(c.especificacao));
        p.setnrDiasValidade(c.validade);
        TNEGProduto::AlteraProduto(p, false);
        EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("dsEspecificacao, nrDiasValidade"), 7), QString::fromUtf8(c.esperado))
            << c.especificacao << " " << c.validade;
    }
}

// A product whose unit has no registry row (an old database, a direct import) keeps it through a
// load and a whole-row save, as a re-marking of its price does.
TEST_F(ProdutoEscrita, UnidadeSemCadastroSobreviveACargaEAGravacao)
{
    TDOMProduto p = completo(7);
    TNEGProduto::inserirProduto(p, false);
    sql(QStringLiteral("UPDATE Produto SET dsUnidade = 'CXA' WHERE cdProduto = 7"));
    const std::optional<TDOMProduto> lido = TNEGProduto::buscarProduto(7, false);
    ASSERT_TRUE(lido.has_value());
    TNEGProduto::AlteraProduto(*lido, false);
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("dsUnidade"), 7), QStringLiteral("CXA"));
}

// A failing part rolls the whole product back: no row without its promotion row.
TEST_F(ProdutoEscrita, FalhaDesfazOProdutoInteiro)
{
    sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (7, 'N')"));
    TDOMProduto p = completo(7);
    EXPECT_FALSE(erroDe([&] { TNEGProduto::inserirProduto(p, false); }).isEmpty());
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nmProduto"), 7), QStringLiteral("(nenhuma)"));
    EXPECT_TRUE(formula(7).isEmpty());
}

// The cloud row on the store's own database (no data module, or ConexaoWEB on the same database):
// inserted, then updated with the new prices of a re-marking; a failing update names the product
// and the step reached.
TEST_F(ProdutoEscrita, LinhaDaNuvemNaMesmaBase)
{
    moduloComNuvem();
    TDOMProduto p = completo(7);
    TNEGProduto::AlteraProdutoNuvem(p, false); // no row yet: inserted
    const QString colunas = QStringLiteral("NMPRODUTO, VLPRECO, VLATACADO, DSATIVO, CDGRUPO, DSMERCOSUL, nrDiasValidade, DSCAMINHO, DSOCULTARLOTE");
    EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoes"), colunas, 7), QStringLiteral("CAFE TORRADO 500G|15.9|14.2|S|3|09012100|180|30|1"));

    p.setnrDiasValidade(0);
    p.setdsAtivo(false);
    TNEGProduto::AlteraProdutoNuvem(p, true);
    EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoes"), colunas, 7), QStringLiteral("CAFE TORRADO 500G|16.5|14.8|N|3|09012100|180|30|1"));

    p.setdescricao(QString(41, QLatin1Char('X'))); // one character over the column's width
    const QString erro = erroDe([&] { TNEGProduto::AlteraProdutoNuvem(p, false); });
    EXPECT_TRUE(erro.endsWith(QStringLiteral(" Produto Cod. 7 - Cod. Field:30"))) << erro.toStdString();
    EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoes"), QStringLiteral("NMPRODUTO"), 7), QStringLiteral("CAFE TORRADO 500G"));

    EXPECT_FALSE(erroDe([&] { TNEGProduto::inserirProdutoNuvem(p, false); }).isEmpty()); // the row exists
}

// On the same database the cloud row joins the caller's transaction: a rollback leaves neither the
// product nor its cloud row, a commit keeps both.
TEST_F(ProdutoEscrita, LinhaDaNuvemNaTransacaoDoChamador)
{
    moduloComNuvem();
    for (const bool confirma : {false, true}) {
        TDOMProduto p = completo(7);
        {
            zv::db::Transacao t(db());
            TNEGProduto::inserirProduto(p, false);
            TNEGProduto::inserirProdutoNuvem(p, false);
            if (confirma)
                t.confirma();
        }
        const QString esperado = confirma ? QStringLiteral("CAFE TORRADO 500G") : QStringLiteral("(nenhuma)");
        EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nmProduto"), 7), esperado) << confirma;
        EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoes"), QStringLiteral("NMPRODUTO"), 7), esperado) << confirma;
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ProdutoAlteracoesPendente")).toInt(), 0);
}

// Another cloud database: written there after the product's commit. When it fails the product is
// queued and the caller hears of it; the resend delivers the product's current data.
TEST_F(ProdutoEscrita, NuvemEmOutraBaseFalhaFicaNaFilaEReenvia)
{
    moduloComNuvem(nuvem(false)); // a database without the cloud table
    TDOMProduto p = completo(7);
    TNEGProduto::inserirProduto(p, false);
    const QString erro = erroDe([&] { TNEGProduto::inserirProdutoNuvem(p, true); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível enviar o produto 7 para a nuvem"))) << erro.toStdString();
    EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoesPendente"), QStringLiteral("remarcacao"), 7), QStringLiteral("1"));
    EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoes"), QStringLiteral("NMPRODUTO"), 7), QStringLiteral("(nenhuma)"));
    EXPECT_EQ(TNEGProduto::reenviaAlteracoesNuvem(), 1); // still failing: stays queued
    EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoesPendente"), QStringLiteral("remarcacao"), 7), QStringLiteral("1"));

    // The cloud comes back; meanwhile the product changed: the resend sends what is stored now.
    nuvem(true);
    sql(QStringLiteral("UPDATE Produto SET nmProduto = 'CAFE NOVO' WHERE cdProduto = 7"));
    EXPECT_EQ(TNEGProduto::reenviaAlteracoesNuvem(), 0);
    EXPECT_EQ(naNuvem(QStringLiteral("SELECT NMPRODUTO || '|' || VLPRECO || '|' || DSUNIDADE FROM ProdutoAlteracoes WHERE CDPRODUTO = 7")),
              QVariant(QStringLiteral("CAFE NOVO|16.5|UN")));
    EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoesPendente"), QStringLiteral("remarcacao"), 7), QStringLiteral("(nenhuma)"));
    EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoes"), QStringLiteral("NMPRODUTO"), 7), QStringLiteral("(nenhuma)"));

    // Working: the change goes straight to the cloud database.
    p.setdescricao(QStringLiteral("CAFE DIRETO"));
    TNEGProduto::AlteraProduto(p, false);
    TNEGProduto::AlteraProdutoNuvem(p, false);
    EXPECT_EQ(naNuvem(QStringLiteral("SELECT NMPRODUTO || '|' || VLPRECO FROM ProdutoAlteracoes WHERE CDPRODUTO = 7")),
              QVariant(QStringLiteral("CAFE DIRETO|15.9")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ProdutoAlteracoesPendente")).toInt(), 0);
}

// Another cloud database while the caller's transaction is open: the row is queued inside that
// transaction, so it goes with the product's commit and vanishes with its rollback.
TEST_F(ProdutoEscrita, NuvemEmOutraBaseDentroDaTransacaoEntraNaFila)
{
    moduloComNuvem(nuvem(true));
    for (const bool confirma : {false, true}) {
        TDOMProduto p = completo(7);
        {
            zv::db::Transacao t(db());
            TNEGProduto::inserirProduto(p, false);
            TNEGProduto::inserirProdutoNuvem(p, false);
            if (confirma)
                t.confirma();
        }
        EXPECT_EQ(linha(QStringLiteral("ProdutoAlteracoesPendente"), QStringLiteral("remarcacao"), 7),
                  confirma ? QStringLiteral("0") : QStringLiteral("(nenhuma)"))
            << confirma;
        EXPECT_FALSE(naNuvem(QStringLiteral("SELECT NMPRODUTO FROM ProdutoAlteracoes WHERE CDPRODUTO = 7")).isValid());
    }
    EXPECT_EQ(TNEGProduto::reenviaAlteracoesNuvem(), 0);
    EXPECT_EQ(naNuvem(QStringLiteral("SELECT NMPRODUTO FROM ProdutoAlteracoes WHERE CDPRODUTO = 7")),
              QVariant(QStringLiteral("CAFE TORRADO 500G")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ProdutoAlteracoesPendente")).toInt(), 0);
}

TEST_F(ProdutoEscrita, BaixasDeEstoqueERemocaoDaComposicao)
{
    TDOMProduto p = completo(7);
    TNEGProduto::inserirProduto(p, false);
    TNEGProduto::BaixarEstoqueFisico(7, 2.5);
    TNEGProduto::BaixarEstoqueContabil(7, 0.25);
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nrQtdReal, nrQtdContab"), 7), QStringLiteral("9.5|9.75"));
    TNEGProduto::RemoverComposicaoDoProduto(7);
    EXPECT_TRUE(formula(7).isEmpty());
}

// The tax-data update acts only for an own or third-party product of an item type 00 to 09 or 99;
// a rate code missing from Aliquotas leaves the stored one; any failure answers false.
TEST_F(ProdutoEscrita, AtualizacaoFiscal)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsCodTributacao, cdClassificacaoFiscal) VALUES (7, 'P', 'FF', 1)"));
    struct Caso {
        const char* ippt;
        const char* tipoItem;
        const char* aliquota; // nullptr: the product holds no rate
        bool resposta;
        const char* esperado; // cdClassificacaoFiscal|dsCodTributacao|dsIPPT after the call
    } casos[] = {
        {"T", "10", "01", true, "1|FF|NULL"},
        {"X", "00", "01", true, "1|FF|NULL"},
        {"T", "AB", "01", true, "1|FF|NULL"},
        {"P", "07", nullptr, false, "1|FF|NULL"},
        {"P", "99", "ZZ", true, "77|FF|P"},
        {"T", "00", "01", true, "77|01|T"},
    };
    for (const Caso& c : casos) {
        TDOMProduto p(7, QStringLiteral("P"));
        p.setdsIPPT(QString::fromLatin1(c.ippt));
        p.setdsTIPO_ITEM(QString::fromLatin1(c.tipoItem));
        TNcm ncm;
        ncm.setcodigo(77);
        p.setncm(ncm);
        if (c.aliquota) {
            TAliquota a;
            a.setdsCodTributacao(QString::fromLatin1(c.aliquota));
            p.setaliquota(a);
        }
        EXPECT_EQ(TNEGProduto::updateProdutoNCMAliquotaICMS(p), c.resposta) << c.ippt << c.tipoItem;
        EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("cdClassificacaoFiscal, dsCodTributacao, dsIPPT"), 7),
                  QString::fromLatin1(c.esperado))
            << c.ippt << c.tipoItem;
    }
}

} // namespace

// Hostile numbers and texts too long for their columns through the product save, on insert and
// on change: refused before the transaction with the field's name on both engines, nothing written
// or cut. A branch import leaves the store's own columns alone and so does not look at them;
// negative stock (sales beyond it) stays allowed.
TEST_F(ProdutoEscrita, ValoresHostisSaoRecusadosSemGravarNada)
{
    TDOMProduto guardado = completo(7);
    TNEGProduto::inserirProduto(guardado, false);
    const QString antes = linha(QStringLiteral("Produto"), QStringLiteral("vlPreco, vlAtacado, nrQtdReal, nrQtdContab, vlCustoMedio"), 7);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* nome;
        std::function<void(TDOMProduto&)> estraga;
        const char* campo;
        bool daLoja; // a column the branch import does not write
    };
    const Caso casos[] = {
        {"preço NaN", [&](TDOMProduto& p) { p.setvlPreco(nan); }, "Preço de venda", false},
        {"preço +inf", [&](TDOMProduto& p) { p.setvlPreco(inf); }, "Preço de venda", false},
        {"atacado 1e308", [&](TDOMProduto& p) { p.setvlAtacado(1e308); }, "Preço de atacado", false},
        {"compra -inf", [&](TDOMProduto& p) { p.setvlCompra(-inf); }, "Preço de compra", false},
        {"novo preço além do limite", [&](TDOMProduto& p) { p.setvlPrecoNovo(1e15); }, "Novo preço de venda", false},
        {"estoque NaN", [&](TDOMProduto& p) { p.setnrQtdReal(nan); }, "Estoque físico", true},
        {"estoque contábil -inf", [&](TDOMProduto& p) { p.setnrQtdContab(-inf); }, "Estoque contábil", true},
        {"custo médio 1e308", [&](TDOMProduto& p) { p.setvlCustoMedio(1e308); }, "Custo médio", true},
        {"markup NaN", [&](TDOMProduto& p) { p.setValorMarkupV(nan); }, "Markup de varejo", true},
        {"promoção NaN", [&](TDOMProduto& p) { p.setPrecoPromocao(nan); }, "Preço de promoção", true},
        {"quantidade da fórmula NaN", [&](TDOMProduto& p) {
             TFormula f = *p.formula();
             QList<TIngredientes> itens = f.listaIngredientes();
             itens[1].quantidade = nan;
             f.setlistaIngredientes(itens);
             p.setformula(f);
         }, "Quantidade de EMBALAGEM na fórmula", false},
        {"descrição longa", [](TDOMProduto& p) { p.setdescricao(QString(41, QLatin1Char('D'))); }, "Descrição", false},
        {"código de barras longo", [](TDOMProduto& p) { p.setcodigoBarras(QString(16, QLatin1Char('7'))); }, "Cód Barras", false},
        {"prateleira longa", [](TDOMProduto& p) { p.setprateleira(QString(21, QLatin1Char('P'))); }, "Prateleira", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDOMProduto novo = completo(8);
        c.estraga(novo);
        EXPECT_TRUE(erroDe([&] { TNEGProduto::inserirProduto(novo, false); })
                        .contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.campo))));
        EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("cdProduto"), 8), QStringLiteral("(nenhuma)"));
        EXPECT_EQ(linha(QStringLiteral("ItePromocao"), QStringLiteral("cdProduto"), 8), QStringLiteral("(nenhuma)"));

        TDOMProduto alterado = completo(7);
        alterado.setdescricao(QStringLiteral("NAO GRAVAR"));
        c.estraga(alterado);
        EXPECT_TRUE(erroDe([&] { TNEGProduto::AlteraProduto(alterado, false); })
                        .contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.campo))));
        EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nmProduto"), 7), QStringLiteral("CAFE TORRADO 500G"));
        EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("vlPreco, vlAtacado, nrQtdReal, nrQtdContab, vlCustoMedio"), 7), antes);
        if (c.daLoja) {
            TDOMProduto importado = completo(7);
            c.estraga(importado);
            EXPECT_EQ(erroDe([&] { TNEGProduto::AlteraProduto(importado, true); }), QString()) << "a importação não grava a coluna";
        }
    }
    EXPECT_FALSE(erroDe([&] { TNEGProduto::BaixarEstoqueFisico(7, nan); }).isEmpty());
    EXPECT_FALSE(erroDe([&] { TNEGProduto::BaixarEstoqueContabil(7, inf); }).isEmpty());

    TDOMProduto negativo = completo(7);
    negativo.setnrQtdReal(-3);
    negativo.setnrQtdContab(-2.5);
    TNEGProduto::AlteraProduto(negativo, false);
    EXPECT_EQ(linha(QStringLiteral("Produto"), QStringLiteral("nrQtdReal, nrQtdContab"), 7), QStringLiteral("-3|-2.5"));
}
