// "Cadastro de Lotes": the adjustment row that makes a batch's total what the user typed, the
// deletion refused for a batch receipts brought in, the required batch number and what the screen
// shows opened from the product registry and from a goods receipt.
#include "domain/produtos/DAOLote.h"
#include "frame/shell/RegistroTelas.h"
#include "receipt/RegistroRecebimento.h"
#include "receipt/lotes/CadastroLote.h"
#include "receipt/lotes/CdLote.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"
#include "platform/db/CopiaRegistro.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

using namespace zv::recebimento;

namespace {

class CadastroLotes : public zv::teste::EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        EstadoLogin().qtdLoteCadastro = QStringLiteral("S");
        EstadoLogin().CasasQtd = 3;
        EstadoLogin().CasasPreco = 2;
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (20, 'FABRICA BETA', 'B', 'J', 'S')"));
        sql(QStringLiteral("UPDATE Produto SET cdPessoa_1 = 20, dsReferencia = 'REF-1' WHERE cdProduto = 1"));
    }
    void TearDown() override
    {
        cadastro.reset();
        EntradaTelaTeste::TearDown();
    }

    void permite(const QString& tag, const QString& modos)
    {
        auto& linha = EstadoLogin().Permissoes[m_permissoes++];
        linha[0] = tag;
        const QString letras = QStringLiteral("NAEVIB");
        for (int i = 0; i < letras.size(); ++i)
            if (modos.contains(letras[i]))
                linha[i + 1] = QStringLiteral("X");
    }
    // A receipt row of the batch (launch, supplier 10, status "C").
    void entrada(int produto, const QString& lote, double qtd, const QString& lancto)
    {
        sql(QStringLiteral("INSERT INTO IteLote (cdFabricante, cdProduto, nrLote, nrqtd, dslancamento, cdpessoa, dsstatus, Validade) "
                           "VALUES (20, :p, :l, :q, :n, 10, 'C', :v)"),
            {{"p", produto}, {"l", lote}, {"q", qtd}, {"n", lancto}, {"v", QDate(2027, 5, 31)}});
    }
    QVariant ajuste(const QString& lote)
    {
        return um(QStringLiteral("SELECT nrqtd FROM IteLote WHERE cdProduto = 1 AND nrLote = :l AND cdpessoa = -1"), {{"l", lote}});
    }
    int ajustes(const QString& lote)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE cdProduto = 1 AND nrLote = :l AND cdpessoa = -1 "
                                    "AND dslancamento = '' AND dsstatus = ''"),
                     {{"l", lote}});
    }

    // The screen for product 1, opened by `origem` and shown.
    void abreCadastro(const QString& origem = QStringLiteral("P"))
    {
        cadastro = std::make_unique<TFrmcdLote>();
        if (origem == QLatin1String("E")) {
            cadastro->setProperty("Label13", QStringLiteral("10"));
            cadastro->setProperty("LblFabricante", QStringLiteral("DISTRIBUIDORA ALFA"));
        }
        cadastro->abreProduto({1, QStringLiteral("ARROZ"), origem});
        cadastro->resize(900, 560);
        cadastro->show();
    }
    void escolhe(const QString& lote)
    {
        auto* m = cadastro->ADOQryConsulta;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == lote) {
                cadastro->DBGrid1->setCurrentIndex(m->index(r, 0));
                cadastro->DBGrid1DblClick();
                return;
            }
        ADD_FAILURE() << "lote " << lote.toStdString() << " fora da lista";
    }
    QStringList listados() const
    {
        QStringList r;
        for (int i = 0; i < cadastro->ADOQryConsulta->rowCount(); ++i)
            r << cadastro->ADOQryConsulta->index(i, 0).data().toString();
        return r;
    }

    // A double click on the list's first batch opens it on the data page (the first click picks it).
    void abrePrimeiro()
    {
        zv::teste::processa();
        const QModelIndex i = cadastro->ADOQryConsulta->index(0, 0);
        zv::teste::duploClique(cadastro->DBGrid1, i);
        if (cadastro->PgCtrolMdCadastro->currentWidget() != cadastro->TBSheetMdCadastroDados)
            zv::teste::duploClique(cadastro->DBGrid1, i);
        ASSERT_EQ(cadastro->PgCtrolMdCadastro->currentWidget(), cadastro->TBSheetMdCadastroDados);
    }
    // The other station's steps, each on its own connection and committed.
    void outra(const char* comando) { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); }
    // A receipt of 10 more of batch L1.
    void recebeMais()
    {
        zv::db::executa(outraEstacao(),
                        QStringLiteral("INSERT INTO IteLote (cdFabricante, cdProduto, nrLote, nrqtd, dslancamento, cdpessoa, dsstatus) "
                                       "VALUES (20, 1, 'L1', 10, '102', 10, 'C')"));
    }
    // Batch L1 as stored: "total|description", "(nenhum)" when gone.
    QString guardado()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT SUM(nrqtd), MAX(COALESCE(dsLote, '')), COUNT(*) FROM IteLote WHERE nrLote = 'L1'"));
        q.executa();
        if (!q.proxima() || q.valor(2).toInt() == 0)
            return QStringLiteral("(nenhum)");
        return QString::number(q.valor(0).toDouble()) + QLatin1Char('|') + q.valor(1).toString();
    }

    // Some message holds the text.
    bool disse(const QString& texto) { return mensagens().textos().join(QLatin1Char('\n')).contains(texto); }

    std::unique_ptr<TFrmcdLote> cadastro;
    int m_permissoes = 0;
};

} // namespace

// Receipt rows of 30 and 20 and a typed total of 45: one adjustment row of -5; typing 50 afterwards
// sets it to 0 (still one row); the other rows keep their quantities and get the new dates.
TEST_F(CadastroLotes, TotalDigitadoGeraUmaLinhaDeAjuste)
{
    entrada(1, QStringLiteral("L1"), 30, QStringLiteral("100"));
    entrada(1, QStringLiteral("L1"), 20, QStringLiteral("101"));
    abreCadastro();
    EXPECT_EQ(listados(), QStringList{QStringLiteral("L1")});
    EXPECT_EQ(cadastro->LblReferencia->text(), QStringLiteral("REF-1"));
    escolhe(QStringLiteral("L1"));
    EXPECT_EQ(cadastro->EdtQtd->text(), QStringLiteral("50,000"));
    EXPECT_EQ(cadastro->EdtcdFabricante->text(), QStringLiteral("20"));
    EXPECT_EQ(cadastro->EdtFabricante->text(), QStringLiteral("FABRICA BETA"));

    cadastro->BtnMdAlterarClick();
    ASSERT_EQ(cadastro->Status, TFrmMdCadastro::Alterar);
    EXPECT_FALSE(cadastro->EdtLote->isEnabled());
    EXPECT_FALSE(cadastro->EdtQtd->isReadOnly());
    cadastro->EdtQtd->setText(QStringLiteral("45"));
    cadastro->EdtDescricao->setText(QStringLiteral("CAIXA AMASSADA"));
    cadastro->BtnMdSalvarClick();
    EXPECT_TRUE(disse(QStringLiteral("Lote salvo com sucesso!")));
    EXPECT_EQ(ajustes(QStringLiteral("L1")), 1);
    EXPECT_DOUBLE_EQ(ajuste(QStringLiteral("L1")).toDouble(), -5);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT SUM(nrqtd) FROM IteLote WHERE cdProduto = 1 AND nrLote = 'L1'")).toDouble(), 45);
    escolhe(QStringLiteral("L1"));
    zv::teste::foto(cadastro.get(), QStringLiteral("cadastro_lotes_dados.png"));

    cadastro->BtnMdAlterarClick();
    cadastro->EdtQtd->setText(QStringLiteral("50"));
    cadastro->BtnMdSalvarClick();
    EXPECT_EQ(ajustes(QStringLiteral("L1")), 1);
    EXPECT_DOUBLE_EQ(ajuste(QStringLiteral("L1")).toDouble(), 0);
    // The dates and the description reach every row of the batch once the adjustment row exists.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'L1' AND dsLote = 'CAIXA AMASSADA'")), 3);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtd FROM IteLote WHERE dslancamento = '100'")).toDouble(), 30);
}

// The adjustment is rounded to the quantity decimals, never to the price decimals; older duplicate
// adjustment rows become one.
TEST_F(CadastroLotes, AjusteComCasasDaQuantidade)
{
    struct Caso {
        int casasQtd;
        double digitado;
        double esperado;
    };
    const Caso casos[] = {{3, 10.125, 10.125}, {2, 10.125, 10.13}, {0, 7.6, 8}};
    for (const Caso& c : casos) {
        sql(QStringLiteral("DELETE FROM IteLote"));
        sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, nrqtd, dslancamento, cdpessoa, dsstatus) VALUES "
                           "(1, 'L7', 1, '', -1, ''), (1, 'L7', 2, '', -1, '')"));
        TLoteCadastro l;
        l.cdProduto = 1;
        l.nrLote = QStringLiteral("L7");
        l.quantidade = c.digitado;
        ASSERT_TRUE(CadastroLote::salva(l, c.casasQtd));
        EXPECT_EQ(ajustes(QStringLiteral("L7")), 1) << c.casasQtd;
        EXPECT_NEAR(ajuste(QStringLiteral("L7")).toDouble(), c.esperado, 1e-9) << c.casasQtd;
    }
}

// A new batch without receipt rows stores the typed quantity; the batch number is required, and a
// number the product already has is refused for a new batch.
TEST_F(CadastroLotes, NovoLote)
{
    entrada(1, QStringLiteral("L1"), 30, QStringLiteral("100"));
    abreCadastro();
    cadastro->BtnMdNovoClick();
    ASSERT_EQ(cadastro->Status, TFrmMdCadastro::Novo);
    EXPECT_TRUE(cadastro->EdtLote->isEnabled());
    EXPECT_FALSE(cadastro->EdtQtd->isReadOnly());
    EXPECT_EQ(cadastro->EdtcdFabricante->text(), QStringLiteral("20"));
    EXPECT_EQ(cadastro->dtValidade->date(), zv::teste::momentoPadrao().date());

    cadastro->EdtQtd->setText(QStringLiteral("12"));
    cadastro->BtnMdSalvarClick();
    EXPECT_TRUE(disse(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote")), 1);

    cadastro->EdtLote->setText(QStringLiteral("L1"));
    cadastro->BtnMdSalvarClick();
    EXPECT_TRUE(disse(QStringLiteral("O lote ja existe!")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote")), 1);

    cadastro->EdtLote->setText(QStringLiteral("  L2 "));
    EXPECT_TRUE(cadastro->EdtLoteExit());
    EXPECT_EQ(cadastro->EdtLote->text(), QStringLiteral("L2"));
    cadastro->dtValidade->setDate(QDate(2027, 8, 31));
    cadastro->BtnMdSalvarClick();
    EXPECT_EQ(cadastro->Status, TFrmMdCadastro::Padrao);
    EXPECT_DOUBLE_EQ(ajuste(QStringLiteral("L2")).toDouble(), 12);
    EXPECT_EQ(um(QStringLiteral("SELECT cdFabricante FROM IteLote WHERE nrLote = 'L2'")).toInt(), 20);
    EXPECT_EQ(um(QStringLiteral("SELECT Validade FROM IteLote WHERE nrLote = 'L2'")).toDate(), QDate(2027, 8, 31));
    // The receipt row keeps its own date.
    EXPECT_EQ(um(QStringLiteral("SELECT Validade FROM IteLote WHERE nrLote = 'L1'")).toDate(), QDate(2027, 5, 31));
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
}

// Deleting asks first and needs the delete right of the opener's tag; a batch receipts brought in
// is refused whole (its total can be set to 0 by Alterar).
TEST_F(CadastroLotes, ExclusaoPerguntaERecusaLoteComEntradas)
{
    entrada(1, QStringLiteral("L1"), 30, QStringLiteral("100"));
    sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, nrqtd, dslancamento, cdpessoa, dsstatus) VALUES (1, 'L9', 4, '', -1, '')"));
    abreCadastro();

    escolhe(QStringLiteral("L9"));
    cadastro->BtnMdExcluirClick();
    EXPECT_TRUE(disse(QStringLiteral("Acesso Negado!")));
    EXPECT_EQ(ajustes(QStringLiteral("L9")), 1);

    permite(QStringLiteral("19"), QStringLiteral("E"));
    mensagens().limpa();
    mensagens().responde({false});
    cadastro->BtnMdExcluirClick();
    EXPECT_TRUE(disse(QStringLiteral("Confirma a exclusão do lote L9 ?")));
    EXPECT_EQ(ajustes(QStringLiteral("L9")), 1);

    escolhe(QStringLiteral("L1"));
    mensagens().responde({true});
    cadastro->BtnMdExcluirClick();
    EXPECT_TRUE(disse(QStringLiteral("Você não pode excluir este lote!")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'L1'")), 1);

    escolhe(QStringLiteral("L9"));
    mensagens().responde({true});
    cadastro->BtnMdExcluirClick();
    EXPECT_TRUE(disse(QStringLiteral("Lote excluido com sucesso!")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'L9'")), 0);
    EXPECT_EQ(listados(), QStringList{QStringLiteral("L1")});
}

// Opened from a goods receipt: the receipt's supplier as manufacturer, a new batch's quantity stays
// 0 and read-only, and the delete right is the goods receipt's (tag 21).
TEST_F(CadastroLotes, AbertoPelaEntrada)
{
    EXPECT_EQ(CadastroLote::tagExclusao(QStringLiteral("E")), QStringLiteral("21"));
    EXPECT_EQ(CadastroLote::tagExclusao(QStringLiteral("P")), QStringLiteral("19"));
    abreCadastro(QStringLiteral("E"));
    cadastro->BtnMdNovoClick();
    EXPECT_EQ(cadastro->EdtcdFabricante->text(), QStringLiteral("10"));
    EXPECT_EQ(cadastro->EdtFabricante->text(), QStringLiteral("DISTRIBUIDORA ALFA"));
    EXPECT_EQ(cadastro->EdtcdProduto->text(), QStringLiteral("1"));
    EXPECT_TRUE(cadastro->EdtQtd->isReadOnly());
    EXPECT_EQ(cadastro->EdtQtd->text(), QStringLiteral("0"));
    cadastro->EdtLote->setText(QStringLiteral("AB1"));
    cadastro->BtnMdSalvarClick();
    EXPECT_DOUBLE_EQ(ajuste(QStringLiteral("AB1")).toDouble(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT cdFabricante FROM IteLote WHERE nrLote = 'AB1'")).toInt(), 10);
    zv::teste::foto(cadastro.get(), QStringLiteral("cadastro_lotes_entrada.png"));
}

// The list's filter "Lote": the batches whose number begins with the text; "Todos" lists all.
TEST_F(CadastroLotes, FiltroPorLote)
{
    for (const char* l : {"AB1", "AB2", "CD1"})
        sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, nrqtd, dslancamento, cdpessoa, dsstatus) VALUES (1, :l, 1, '', -1, '')"),
            {{"l", QString::fromLatin1(l)}});
    abreCadastro();
    EXPECT_EQ(listados().size(), 3);
    cadastro->CmbConsulta->setCurrentIndex(CadastroLote::PorLote);
    cadastro->edtConsulta->setText(QStringLiteral("ab"));
    cadastro->AtualizaConsulta();
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("AB1"), QStringLiteral("AB2")}));
    zv::teste::foto(cadastro.get(), QStringLiteral("cadastro_lotes_lista.png"));
}

// The list shows the batch's dates as dates on both engines (SQLite hands the latest date over as
// text) and its total whole, 12,375 at two configured quantity decimals as well.
TEST_F(CadastroLotes, ListaMostraDatasComoDatas)
{
    sql(QStringLiteral("INSERT INTO IteLote (cdFabricante, cdProduto, nrLote, nrqtd, dslancamento, cdpessoa, dsstatus, Validade, "
                       "dtFabricacao) VALUES (20, 1, 'L1', 12.375, '100', 10, 'C', :v, :f)"),
        {{"v", QDate(2027, 5, 31)}, {"f", QDate(2026, 1, 2)}});
    EstadoLogin().CasasQtd = 2;
    abreCadastro();
    zv::teste::processa();
    ASSERT_EQ(cadastro->ADOQryConsulta->rowCount(), 1);
    QStringList mostrado;
    for (int c = 0; c < 4; ++c) {
        const QModelIndex i = cadastro->ADOQryConsulta->index(0, c);
        auto* d = qobject_cast<QStyledItemDelegate*>(cadastro->DBGrid1->itemDelegateForIndex(i));
        ASSERT_NE(d, nullptr);
        mostrado << d->displayText(i.data(), QLocale());
    }
    EXPECT_EQ(mostrado, (QStringList{QStringLiteral("L1"), QStringLiteral("12,375"), QStringLiteral("02/01/2026"),
                                     QStringLiteral("31/05/2027")}));
}

// The screen is registered under its key and opens for the product registry's batch button.
TEST_F(CadastroLotes, RegistradaNaChaveDoCadastroDeProdutos)
{
    // The program's screens may be registered by an earlier test of the process, which may have
    // dropped the batch registry again.
    if (!TemTela(QStringLiteral("MiEntradas")))
        zv::recebimento::registraTelas();
    else if (!TemTela(QStringLiteral("TFrmcdLote")))
        registraTela(QStringLiteral("TFrmcdLote"), [](QWidget* pai) { return new TFrmcdLote(pai); });
    ASSERT_TRUE(TemTela(QStringLiteral("TFrmcdLote")));
    std::unique_ptr<QWidget> w(CriaTela(QStringLiteral("TFrmcdLote"), nullptr));
    EXPECT_NE(dynamic_cast<zv::cadprodutos::AberturaProduto*>(w.get()), nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Lotes"));
    EXPECT_TRUE(GanchosEntrada::dialogoLotes());
}

// A save the database refuses is rolled back whole: the warning, the edit cancelled, no row.
TEST_F(CadastroLotes, FalhaAoSalvarDesfazTudo)
{
    abreCadastro();
    recusa(QStringLiteral("IteLote"), QStringLiteral("INSERT"));
    cadastro->BtnMdNovoClick();
    cadastro->EdtLote->setText(QStringLiteral("L5"));
    cadastro->EdtQtd->setText(QStringLiteral("3"));
    cadastro->BtnMdSalvarClick();
    EXPECT_TRUE(disse(QStringLiteral("Não foi possível salvar o lote!")));
    EXPECT_FALSE(disse(QStringLiteral("Lote salvo com sucesso!")));
    EXPECT_EQ(cadastro->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote")), 0);
}

// A batch saved from the copy the screen listed keeps what another station did meanwhile: a receipt
// that brought more of it is never turned back by a total the user did not touch; a total or a
// description both changed is refused, as is a batch deleted meanwhile (the other station's step
// between the pick on the list and the click on Salvar).
TEST_F(CadastroLotes, AlteracaoGuardaOQueOutraEstacaoFez)
{
    const QString alterou = zv::db::mensagemCopiaAlterada(QStringLiteral("o lote L1 do produto 1"));
    const QString excluiu = zv::db::mensagemCopiaExcluida(QStringLiteral("o lote L1 do produto 1"));
    const QString salvo = QStringLiteral("Lote salvo com sucesso!");
    const auto descricao = [](TFrmcdLote* t) {
        t->EdtDescricao->setFocus();
        zv::teste::tecla(t->EdtDescricao, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(t->EdtDescricao, QStringLiteral("AMASSADO"));
    };
    const auto total = [](TFrmcdLote* t) {
        t->EdtQtd->setFocus();
        zv::teste::tecla(t->EdtQtd, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(t->EdtQtd, QStringLiteral("40"));
    };
    const struct {
        const char* nome;
        std::function<void(TFrmcdLote*)> usuario;
        std::function<void()> outraEstacao;
        QString mensagem;
        const char* depois; // total|description
    } casos[] = {
        {"nada mais", descricao, [] {}, salvo, "35|AMASSADO"},
        {"uma entrada trouxe mais do lote (outro campo)", descricao,
         [this] { recebeMais(); }, salvo, "45|AMASSADO"},
        {"a outra estação mudou a descrição (outro campo)", total,
         [this] { outra("UPDATE IteLote SET dsLote = 'OUTRA' WHERE nrLote = 'L1'"); }, salvo, "40|OUTRA"},
        {"uma entrada trouxe mais do lote (o mesmo campo)", total, [this] { recebeMais(); }, alterou, "45|"},
        {"a outra estação mudou a descrição (o mesmo campo)", descricao,
         [this] { outra("UPDATE IteLote SET dsLote = 'OUTRA' WHERE nrLote = 'L1'"); }, alterou, "35|OUTRA"},
        {"a outra estação excluiu o lote", descricao, [this] { outra("DELETE FROM IteLote WHERE nrLote = 'L1'"); }, excluiu,
         "(nenhum)"},
    };
    abreCadastro();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM IteLote"));
        entrada(1, QStringLiteral("L1"), 30, QStringLiteral("100"));
        sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, nrqtd, dslancamento, cdpessoa, dsstatus) VALUES (1, 'L1', 5, '', -1, '')"));
        cadastro->AtualizaConsulta();
        abrePrimeiro();
        ASSERT_EQ(cadastro->EdtQtd->text(), QStringLiteral("35,000"));
        zv::teste::clica(zv::teste::acha<QPushButton>(cadastro.get(), QStringLiteral("BtnMdAlterar")));
        ASSERT_EQ(cadastro->Status, TFrmMdCadastro::Alterar);
        c.usuario(cadastro.get());
        c.outraEstacao();
        mensagens().limpa();
        zv::teste::clica(zv::teste::acha<QPushButton>(cadastro.get(), QStringLiteral("BtnMdSalvar")));
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(guardado(), QString::fromUtf8(c.depois));
        EXPECT_EQ(cadastro->Status, TFrmMdCadastro::Padrao);
    }
}

// Deleting a batch another station deleted since the list was read says so, and lists again.
TEST_F(CadastroLotes, ExclusaoDeLoteJaExcluidoDizQueOutraEstacaoExcluiu)
{
    sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, nrqtd, dslancamento, cdpessoa, dsstatus) VALUES (1, 'L9', 4, '', -1, '')"));
    permite(QStringLiteral("19"), QStringLiteral("E"));
    abreCadastro();
    abrePrimeiro();
    outra("DELETE FROM IteLote WHERE nrLote = 'L9'");
    mensagens().responde({true});
    zv::teste::clica(zv::teste::acha<QPushButton>(cadastro.get(), QStringLiteral("BtnMdExcluir")));
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão do lote L9 ?"),
                                                  zv::db::mensagemCopiaExcluida(QStringLiteral("o lote L9 do produto 1"))}));
    EXPECT_TRUE(listados().isEmpty());
}
