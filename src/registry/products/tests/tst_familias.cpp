// The SQL command object (bound values, RETURNING, one query reused) and product families: the
// entity's writes in one transaction, its listing filters, and the screen's new, change and delete
// (no right asked) with the products of the family.
#include "platform/db/Referencias.h"
#include "TesteConsultas.h"
#include "platform/db/CopiaRegistro.h"
#include "products/classificacoes/ConexaoBancoSQL.h"
#include "products/classificacoes/FrmFamiliaProduto.h"
#include "platform/db/Transacao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <optional>

using namespace zv::teste;
using zv::cadprodutos::ConexaoBanco;
using zv::cadprodutos::TConexaoBancoSQL;
using zv::cadprodutos::TFamiliaProduto;
using zv::cadprodutos::TfrmFamiliaProduto;

namespace {

QStringList celulas(const QTableWidget* g, int c)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << (g->item(i, c) ? g->item(i, c)->text() : QString());
    return r;
}

// A double click on a grid row as the mouse gives it: the press that selects, then the double click.
void duploCliqueLinha(QTableWidget* g, int linha)
{
    const QModelIndex i = g->model()->index(linha, 1);
    duploClique(g, i); // without an earlier press the view takes it as the press
    duploClique(g, i);
}

QStringList codigosDasFamilias(const QList<TFamiliaProduto>& familias)
{
    QStringList r;
    for (const TFamiliaProduto& f : familias)
        r << QString::number(f.cdFamilia());
    return r;
}

// Products 1 "ARRUELA", 2 "BUCHA", 3 "PARAFUSO" (with the registries a product load needs).
class Familias : public TesteConsultas {
protected:
    void SetUp() override
    {
        TesteConsultas::SetUp();
        cadastrosBasicos();
        produto({1, QStringLiteral("ARRUELA")});
        produto({2, QStringLiteral("BUCHA")});
        produto({3, QStringLiteral("PARAFUSO")});
    }

    ConexaoBanco comando() { return TConexaoBancoSQL::Cria(db()); }

    // A stored family with its products, through the entity.
    int familia(const QString& nome, std::initializer_list<int> produtos, const QString& ativo = QStringLiteral("S"))
    {
        TFamiliaProduto f(comando());
        f.setnmFamilia(nome);
        f.setdsAtivo(ativo);
        for (int p : produtos)
            f.AdicionarProduto(p);
        EXPECT_TRUE(f.Inserir());
        return f.cdFamilia();
    }

    QStringList itens(int cdFamilia)
    {
        return colunaDe(QStringLiteral("SELECT cdProduto FROM IteFamiliaProduto WHERE cdFamilia = :f ORDER BY cdProduto"),
                      {{"f", cdFamilia}});
    }

    // The screen from its menu item; a user's rows of other screens do not matter to it.
    TfrmFamiliaProduto* abre(const QString& = {})
    {
        return abrePeloMenu<TfrmFamiliaProduto>(QStringLiteral("MiFamiliaProduto"));
    }
    // The data page showing the family of a row of the list.
    void mostra(TfrmFamiliaProduto* t, int linha)
    {
        t->sgFamilia->setCurrentCell(linha, 0);
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        processa();
    }
    // The data page showing the family of that code, picked on the list.
    void mostraFamilia(TfrmFamiliaProduto* t, int codigo)
    {
        for (int linha = 0; linha < t->sgFamilia->rowCount(); ++linha)
            if (t->sgFamilia->item(linha, 0) && t->sgFamilia->item(linha, 0)->text().toInt() == codigo)
                mostra(t, linha);
        ASSERT_EQ(t->edtcdFamilia->text().toInt(), codigo);
    }
};

// The command object: the text read back and extended, values bound (a quote and a statement in a
// name stay text), the key of an insert through RETURNING, one query closed and reused, a failure
// leaving nothing behind.
TEST_F(Familias, ComandoSqlLigaValoresERetornaChave)
{
    ConexaoBanco c = comando();
    c->SetComandoSql(QStringLiteral("SELECT cdProduto FROM Produto"));
    c->SetComandoSql(c->GetComandoSQL() + QStringLiteral(" WHERE cdProduto >= :minimo ORDER BY cdProduto"));
    EXPECT_EQ(c->GetComandoSQL(), QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto >= :minimo ORDER BY cdProduto"));
    c->Parametro(QStringLiteral("minimo"), 2);
    QSqlQuery& primeira = c->OpenSql();
    ASSERT_TRUE(primeira.isValid()) << "positioned on the first row";
    EXPECT_EQ(primeira.value(0).toInt(), 2);

    const QString nome = QStringLiteral("D'ÁGUA'); DELETE FROM Produto; --");
    c->SetComandoSql(QStringLiteral("INSERT INTO FamiliaProduto (nmFamilia, dsAtivo) VALUES (:nome, 'S') RETURNING cdFamilia"));
    c->Parametro(QStringLiteral("nome"), nome);
    QSqlQuery& segunda = c->OpenSql();
    EXPECT_EQ(&segunda, &primeira) << "the same query, closed and reopened";
    const int chave = segunda.value(0).toInt();
    EXPECT_GT(chave, 0);
    EXPECT_FALSE(segunda.next()) << "the earlier rows are gone";
    c->Parametro(QStringLiteral("nome"), QStringLiteral("OUTRA"));
    const int outra = c->OpenSql().value(0).toInt();
    EXPECT_NE(outra, chave);
    c->FechaSql();
    EXPECT_EQ(um(QStringLiteral("SELECT nmFamilia FROM FamiliaProduto WHERE cdFamilia = :c"), {{"c", chave}}).toString(), nome);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Produto")).toInt(), 3);

    // A failing statement throws; the next one runs, without the failed one's values.
    c->SetComandoSql(QStringLiteral("UPDATE TabelaQueNaoExiste SET x = :x"));
    c->Parametro(QStringLiteral("x"), 1);
    EXPECT_THROW(c->ExecSql(), zv::db::ErroBanco);
    c->SetComandoSql(QStringLiteral("DELETE FROM FamiliaProduto WHERE cdFamilia = :c"));
    c->Parametro(QStringLiteral("c"), outra);
    EXPECT_TRUE(c->ExecSql());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM FamiliaProduto")).toInt(), 1);
}

// A statement past the command's time limit is cancelled with a clear message, alone or inside a
// transaction; the connection answers the next statement, which runs without the old limit.
TEST_F(Familias, ComandoSqlCanceladoPeloTempoLimite)
{
    using namespace std::chrono_literals;
    EXPECT_EQ(TConexaoBancoSQL::TempoLimitePadrao, 90s);
    auto c = std::make_shared<TConexaoBancoSQL>(db(), 300ms);
    // Counts to two thousand million: minutes of work on either engine.
    const QString longo = QStringLiteral("WITH RECURSIVE n (x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < :ate) "
                                         "SELECT COUNT(*) FROM n");
    const QString antes = emPostgres() ? um(QStringLiteral("SELECT current_setting('statement_timeout')")).toString() : QString();
    for (const bool emTransacao : {false, true}) {
        std::optional<zv::db::Transacao> t;
        if (emTransacao)
            t.emplace(db());
        QElapsedTimer relogio;
        relogio.start();
        c->SetComandoSql(longo);
        c->Parametro(QStringLiteral("ate"), 2000000000);
        try {
            c->OpenSql();
            ADD_FAILURE() << "not cancelled";
        } catch (const zv::db::ErroBanco& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("O comando demorou mais de 0,3 segundos e foi cancelado. "
                                                   "Nada foi alterado por ele."));
        }
        EXPECT_LT(relogio.elapsed(), 10000) << emTransacao;
        t.reset();
        // The same command object and the connection go on.
        c->SetComandoSql(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE cdProduto >= :minimo"));
        c->Parametro(QStringLiteral("minimo"), 1);
        EXPECT_EQ(c->OpenSql().value(0).toInt(), 3) << emTransacao;
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Produto")).toInt(), 3) << emTransacao;
        if (emPostgres()) {
            EXPECT_EQ(um(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(), antes) << emTransacao;
        }
    }
    // A short statement is not touched by the limit.
    c->SetComandoSql(longo);
    c->Parametro(QStringLiteral("ate"), 1000);
    EXPECT_EQ(c->OpenSql().value(0).toInt(), 1000);
}

// Insert, change and delete each keep the family and its items together: a failing item write
// leaves nothing of the new family (and no key), a failing change keeps the stored family whole.
TEST_F(Familias, GravacaoEmUmaTransacao)
{
    const int ferragens = familia(QStringLiteral("FERRAGENS"), {1, 3});
    const int outra = familia(QStringLiteral("OUTRA"), {2});
    EXPECT_GT(ferragens, 0);
    EXPECT_NE(ferragens, outra);
    EXPECT_EQ(itens(ferragens), (QStringList{"1", "3"}));

    // The same product twice breaks the item key: nothing of the family is stored.
    TFamiliaProduto nova(comando());
    nova.setnmFamilia(QStringLiteral("REPETIDA"));
    nova.setdsAtivo(QStringLiteral("S"));
    ASSERT_TRUE(nova.AdicionarProduto(2));
    ASSERT_TRUE(nova.AdicionarProduto(2));
    EXPECT_FALSE(nova.Inserir());
    EXPECT_EQ(nova.cdFamilia(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM FamiliaProduto WHERE nmFamilia = 'REPETIDA'")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteFamiliaProduto")).toInt(), 3);

    // A change replaces name, flag and items.
    TFamiliaProduto f(comando());
    f.Buscar(ferragens);
    ASSERT_EQ(f.lstProdutos().size(), 2);
    EXPECT_EQ(f.lstProdutos().at(0).descricao(), QStringLiteral("ARRUELA"));
    EXPECT_TRUE(f.RemoverProduto(1));
    EXPECT_FALSE(f.RemoverProduto(1));
    f.AdicionarProduto(2);
    f.setnmFamilia(QStringLiteral("FIXAÇÃO"));
    f.setdsAtivo(QStringLiteral("N"));
    EXPECT_TRUE(f.Atualizar());
    EXPECT_EQ(itens(ferragens), (QStringList{"2", "3"}));
    EXPECT_EQ(um(QStringLiteral("SELECT nmFamilia || dsAtivo FROM FamiliaProduto WHERE cdFamilia = :c"), {{"c", ferragens}}).toString(),
              QStringLiteral("FIXAÇÃON"));

    // A failing change (its item refused by the database) keeps what was stored.
    recusa(QStringLiteral("IteFamiliaProduto"), QStringLiteral("INSERT"));
    f.AdicionarProduto(1);
    f.setnmFamilia(QStringLiteral("PERDIDA"));
    EXPECT_FALSE(f.Atualizar());
    EXPECT_EQ(itens(ferragens), (QStringList{"2", "3"}));
    EXPECT_EQ(um(QStringLiteral("SELECT nmFamilia FROM FamiliaProduto WHERE cdFamilia = :c"), {{"c", ferragens}}).toString(),
              QStringLiteral("FIXAÇÃO"));

    // Removing every product and saving leaves the family without items.
    TFamiliaProduto vazia(comando());
    vazia.Buscar(outra);
    vazia.RemoverProduto(2);
    EXPECT_TRUE(vazia.Atualizar());
    EXPECT_TRUE(itens(outra).isEmpty());

    EXPECT_TRUE(TFamiliaProduto(comando()).Excluir(ferragens));
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdFamilia FROM FamiliaProduto")), QStringList{QString::number(outra)});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteFamiliaProduto")).toInt(), 0);

    // A family that does not exist leaves the entity as it was.
    TFamiliaProduto nada(comando());
    nada.setnmFamilia(QStringLiteral("INTACTA"));
    nada.Buscar(9999);
    EXPECT_EQ(nada.cdFamilia(), 0);
    EXPECT_EQ(nada.nmFamilia(), QStringLiteral("INTACTA"));
}

// Listing: a code filter matches codes that begin with it, a name filter names that begin with the
// text (case and accents ignored, a quote is text), -1 and empty list everything.
TEST_F(Familias, ListarPorCodigoENome)
{
    QList<int> chaves;
    for (int i = 1; i <= 11; ++i)
        chaves << familia(i == 2 ? QStringLiteral("Água D'Ouro") : QStringLiteral("FAMILIA %1").arg(i), {});
    ASSERT_EQ(chaves.first(), 1) << "the first key of an empty table";
    TFamiliaProduto f(comando());
    struct Caso {
        int codigo;
        const char* nome;
        QStringList esperado;
    };
    const Caso casos[] = {
        {1, "", {"1", "10", "11"}},
        {-1, "agua d'", {"2"}},
        {-1, "familia 1", {"1", "10", "11"}},
        {1, "familia 10", {"10"}},
        {-1, "'; DROP TABLE FamiliaProduto; --", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(codigosDasFamilias(f.Listar(c.codigo, QString::fromUtf8(c.nome))), c.esperado) << c.codigo << " " << c.nome;
    EXPECT_EQ(f.Listar(-1, QString()).size(), 11);
    EXPECT_EQ(f.Listar(-1, QStringLiteral("Água")).first().conexaoBanco(), f.conexaoBanco()) << "shares the command object";
}

// The screen from its menu item: New, products added by code (Enter, the button, a repeated one
// refused, an unknown code refused), Save; Change removing a product by double click; Delete.
TEST_F(Familias, TelaNovaAlteraExclui)
{
    const int antiga = familia(QStringLiteral("INATIVA"), {1}, QStringLiteral("N"));
    TfrmFamiliaProduto* t = abre(QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Família de Produtos"));
    EXPECT_EQ(celulas(t->sgFamilia, 2), QStringList{QStringLiteral("INATIVA")});
    EXPECT_EQ(t->sgFamilia->item(0, 2)->foreground().color(), QColor(Qt::red)) << "an inactive family in red";
    EXPECT_EQ(celulas(t->sgFamiliaDetalhe, 1), QStringList{QStringLiteral("ARRUELA")});
    for (QPushButton* b : {t->BtnMdNovo, t->BtnMdAlterar, t->BtnMdExcluir, t->BtnMdSalvar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    mostra(t, 0);
    EXPECT_EQ(t->edtnmFamilia->text(), QStringLiteral("INATIVA"));
    EXPECT_FALSE(t->CkbAtivosD->isChecked());
    clica(t->BtnMdNovo);
    EXPECT_TRUE(t->edtcdFamilia->text().isEmpty());
    EXPECT_TRUE(t->CkbAtivosD->isChecked());
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O preenchimento do nome da família de produtos é obrigatório"));
    digita(t->edtnmFamilia, QStringLiteral("D'OESTE"));
    digita(t->edtcdProduto, QStringLiteral("3"));
    EXPECT_EQ(t->edtnmProduto->text(), QStringLiteral("PARAFUSO"));
    tecla(t->edtcdProduto, Qt::Key_Return);
    EXPECT_TRUE(t->edtnmFamilia->hasFocus());
    digita(t->edtcdProduto, QStringLiteral("1"));
    clica(t->spdbtnAdicionar);
    digita(t->edtcdProduto, QStringLiteral("3"));
    clica(t->spdbtnAdicionar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Produto já existe dentro desta família"));
    t->edtcdProduto->setText(QStringLiteral("99"));
    EXPECT_TRUE(t->edtnmProduto->text().isEmpty());
    clica(t->spdbtnAdicionar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Nenhum produto foi selecionado"));
    EXPECT_EQ(celulas(t->sgDados, 1), (QStringList{"PARAFUSO", "ARRUELA"}));
    foto(t, QStringLiteral("frmFamiliaProduto.png"));
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Operação realizada com sucesso"));
    const int nova = t->edtcdFamilia->text().toInt();
    ASSERT_GT(nova, antiga);
    EXPECT_EQ(itens(nova), (QStringList{"1", "3"}));
    EXPECT_EQ(um(QStringLiteral("SELECT nmFamilia FROM FamiliaProduto WHERE cdFamilia = :c"), {{"c", nova}}).toString(),
              QStringLiteral("D'OESTE"));
    EXPECT_FALSE(t->edtnmFamilia->isEnabled());
    EXPECT_TRUE(t->BtnMdNovo->isEnabled());

    // Change: the removal asks first and is stored by the save only.
    clica(t->BtnMdAlterar);
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled());
    mensagens().responde({false, true});
    duploCliqueLinha(t->sgDados, 1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("'ARRUELA' será removida da lista. Deseja continuar?"));
    EXPECT_EQ(celulas(t->sgDados, 1).size(), 2) << "answered No";
    duploCliqueLinha(t->sgDados, 1);
    EXPECT_EQ(celulas(t->sgDados, 1), QStringList{QStringLiteral("PARAFUSO")});
    EXPECT_EQ(itens(nova), (QStringList{"1", "3"})) << "nothing written before the save";
    clica(t->BtnMdSalvar);
    EXPECT_EQ(itens(nova), QStringList{QStringLiteral("3")});

    // Delete: asked, then gone with its items; the list page again.
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja realmente excluir esta familía de produto?")));
    EXPECT_TRUE(itens(nova).isEmpty());
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdFamilia FROM FamiliaProduto")), QStringList{QString::number(antiga)});
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    EXPECT_EQ(celulas(t->sgFamilia, 2), QStringList{QStringLiteral("INATIVA")});
}

// A product added to a new family and deleted by another station before the save: the family is
// refused naming the product, nothing is stored and it stays on screen.
TEST_F(Familias, ProdutoExcluidoPorOutraEstacaoRecusaANovaFamilia)
{
    familia(QStringLiteral("PORCAS"), {3});
    TfrmFamiliaProduto* t = abre(QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    mostra(t, 0);
    clica(t->BtnMdNovo);
    digita(t->edtnmFamilia, QStringLiteral("FIXADORES"));
    for (const char* p : {"1", "2"}) {
        digita(t->edtcdProduto, QString::fromLatin1(p));
        clica(t->spdbtnAdicionar);
    }
    ASSERT_EQ(celulas(t->sgDados, 1), (QStringList{"ARRUELA", "BUCHA"}));
    for (const char* tabela : {"ItePromocao", "Produto"})
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM %1 WHERE cdProduto = 2").arg(QLatin1String(tabela)));
    mensagens().limpa();
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(),
              QStringList{zv::db::mensagemNomeadoExcluido(QStringLiteral("a família de produtos"), QStringLiteral("2"))});
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT nmFamilia FROM FamiliaProduto")), QStringList{QStringLiteral("PORCAS")});
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdProduto FROM IteFamiliaProduto")), QStringList{QStringLiteral("3")});
    EXPECT_TRUE(t->edtcdFamilia->text().isEmpty());
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled());
}

// The same for a product added to a stored family.
TEST_F(Familias, ProdutoExcluidoPorOutraEstacaoRecusaAAlteracao)
{
    const int codigo = familia(QStringLiteral("PORCAS"), {3});
    TfrmFamiliaProduto* t = abre(QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    mostraFamilia(t, codigo);
    clica(t->BtnMdAlterar);
    digita(t->edtcdProduto, QStringLiteral("1"));
    clica(t->spdbtnAdicionar);
    ASSERT_EQ(celulas(t->sgDados, 1), (QStringList{"PARAFUSO", "ARRUELA"}));
    for (const char* tabela : {"ItePromocao", "Produto"})
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM %1 WHERE cdProduto = 1").arg(QLatin1String(tabela)));
    mensagens().limpa();
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(),
              QStringList{zv::db::mensagemNomeadoExcluido(QStringLiteral("a família de produtos %1 - PORCAS").arg(codigo), QStringLiteral("1"))});
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdProduto FROM IteFamiliaProduto")), QStringList{QStringLiteral("3")});
}

// Another station changed the family after the screen loaded it: the user's rename keeps the
// product the other station added; a rename of a family renamed or deleted meanwhile is refused,
// nothing stored.
TEST_F(Familias, AlteracaoSoDoQueOUsuarioMudou)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the family's products
    const struct Caso {
        const char* nome;
        const char* outraEstacao; // %1: the family's code; nullptr: nothing
        bool refusada;
        const char* gravada;      // name|products
    } casos[] = {
        {"produto acrescentado", "INSERT INTO IteFamiliaProduto (cdFamilia, cdProduto) VALUES (%1, 2)", false, "FIXACAO|1,2"},
        {"o mesmo campo", "UPDATE FamiliaProduto SET nmFamilia = 'PORCAS' WHERE cdFamilia = %1", true, "PORCAS|1"},
        {"excluída", "DELETE FROM FamiliaProduto WHERE cdFamilia = %1", true, ""},
        {"nada mudou", nullptr, false, "FIXACAO|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int codigo = familia(QStringLiteral("FERRAGENS"), {1});
        TfrmFamiliaProduto* t = abre(QStringLiteral("VNAE"));
        ASSERT_NE(t, nullptr);
        mostraFamilia(t, codigo);
        if (HasFatalFailure())
            return;
        clica(t->BtnMdAlterar);
        t->edtnmFamilia->setText(QStringLiteral("FIXACAO"));
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao).arg(codigo));
        mensagens().limpa();
        clica(t->BtnMdSalvar);
        const QString registro = QStringLiteral("a família de produtos %1 - FERRAGENS").arg(codigo);
        if (!c.refusada)
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Operação realizada com sucesso")});
        else
            EXPECT_EQ(mensagens().textos(), QStringList{QLatin1String(c.nome) == QLatin1String("excluída")
                                                            ? zv::db::mensagemCopiaExcluida(registro)
                                                            : zv::db::mensagemCopiaAlterada(registro)});
        const QString nome = um(QStringLiteral("SELECT nmFamilia FROM FamiliaProduto WHERE cdFamilia = :c"), {{"c", codigo}}).toString();
        EXPECT_EQ(nome.isEmpty() ? QString() : nome + QLatin1Char('|') + itens(codigo).join(QLatin1Char(',')),
                  QString::fromLatin1(c.gravada));
        EXPECT_FALSE(t->edtnmFamilia->isEnabled()) << "browsing again";
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
    }
}

// A family another station deleted while this one showed it: the delete says it was gone, the
// list shows what is stored.
TEST_F(Familias, ExclusaoDeFamiliaJaExcluida)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the family's products
    const int codigo = familia(QStringLiteral("FERRAGENS"), {1});
    const int outra = familia(QStringLiteral("BUCHAS"), {2});
    TfrmFamiliaProduto* t = abre(QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    mostraFamilia(t, codigo);
    if (HasFatalFailure())
        return;
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM FamiliaProduto WHERE cdFamilia = :c"), {{"c", codigo}});
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(),
              zv::db::mensagemCopiaExcluida(QStringLiteral("a família de produtos %1 - FERRAGENS").arg(codigo)));
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Operação realizada com sucesso")));
    EXPECT_EQ(itens(outra), QStringList{QStringLiteral("2")}) << "the other family untouched";
    EXPECT_EQ(celulas(t->sgFamilia, 2), QStringList{QStringLiteral("BUCHAS")}) << "the list shows what is stored";
    zv::teste::foto(t, QStringLiteral("familia_exclusao_ja_excluida.png"));
}

// The screen asks no right of its own: New starts a family for a user without any row; the list
// filters by code or by name.
TEST_F(Familias, TelaSemDireitoProprioEFiltros)
{
    const int ferragens = familia(QStringLiteral("FERRAGENS"), {1});
    familia(QStringLiteral("BUCHAS"), {2});
    TfrmFamiliaProduto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Nome"));
    digita(t->EdtConsulta, QStringLiteral("buc"));
    EXPECT_EQ(celulas(t->sgFamilia, 2), QStringList{QStringLiteral("BUCHAS")});
    t->CmbConsulta->setCurrentIndex(0);
    Q_EMIT t->CmbConsulta->activated(0);
    EXPECT_EQ(celulas(t->sgFamilia, 2), (QStringList{"FERRAGENS", "BUCHAS"})) << "\"buc\" is no code";
    t->EdtConsulta->clear();
    digita(t->EdtConsulta, QStringLiteral("x1"));
    EXPECT_EQ(t->EdtConsulta->text(), QStringLiteral("1")) << "a code takes numbers only";
    EXPECT_EQ(celulas(t->sgFamilia, 0), QStringList{QString::number(ferragens)});

    mostra(t, 0);
    mensagens().limpa();
    clica(t->BtnMdNovo);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled());
    EXPECT_TRUE(t->edtnmFamilia->isEnabled());
    clica(t->BtnMdCancelar);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM FamiliaProduto")).toInt(), 2);
    EXPECT_EQ(itens(ferragens), QStringList{QStringLiteral("1")});
}

} // namespace
