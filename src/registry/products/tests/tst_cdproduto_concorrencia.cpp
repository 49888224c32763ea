// A product changed on the screen while another station changed or deleted it: the save writes only
// what the user changed, keeps what the other station stored, and is refused, nothing written, when
// the other station changed one of the same fields or deleted the product.
#include "TesteCdProduto.h"
#include "RegraDaCopia.h"
#include "platform/db/CopiaRegistro.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

using namespace zv::teste;

namespace {

const QString AlteradoOk = QStringLiteral("Produto alterado com sucesso!");
const QString Registro = QStringLiteral("o produto 12 - PARAFUSO 3MM");

class CdProdutoConcorrencia : public TesteCdProduto {
protected:
    // Product 12 at 10,00 (wholesale 9,00, purchase 5,00), stock 10, additional codes 3 and 99.
    void catalogo()
    {
        produto({12, QStringLiteral("PARAFUSO 3MM"),
                  aVenda({{QStringLiteral("dsProdutoNota"), QStringLiteral("PARAFUSO SEXTAVADO")},
                          {QStringLiteral("cdFabricante"), QStringLiteral("7891234567895")},
                          {QStringLiteral("vlCompra"), 5.0},
                          {QStringLiteral("nrQtdReal"), 10.0},
                          {QStringLiteral("nrQtdContab"), 10.0}})});
        for (const char* c : {"3", "99"})
            sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:c, 12)"), {{"c", QString::fromLatin1(c)}});
    }

    static void troca(QLineEdit* e, const char* texto)
    {
        e->selectAll();
        digita(e, QString::fromUtf8(texto));
    }

    // What is stored afterwards: "description|retail|physical stock|codes".
    QString guardado()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT nmProduto, vlPreco, nrQtdReal FROM Produto WHERE cdProduto = 12"));
        q.executa();
        if (!q.proxima())
            return QStringLiteral("(excluído)");
        return QStringLiteral("%1|%2|%3|%4")
            .arg(q.valor(0).toString(), zv::formataNumero(q.valor(1).toDouble(), 2, false),
                 zv::formataNumero(q.valor(2).toDouble(), 0, false),
                 colunaDe(QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = 12 ORDER BY cdAdicional"))
                     .join(QLatin1Char(',')));
    }
    // The price-change record: "retail old>new" and "purchase old>new" of the groups written.
    QString alteracoesPreco()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT vlPrecoVarejoAntigo, vlPrecoVarejoNovo, vlPrecoCompraAntigo, "
                                                "vlPrecoCompraNovo FROM AlteracaoPreco WHERE cdProduto = 12"));
        q.executa();
        QStringList r;
        while (q.proxima()) {
            for (int g = 0; g < 2; ++g)
                if (!q.valor(2 * g).isNull())
                    r << QStringLiteral("%1 %2>%3")
                             .arg(g == 0 ? QStringLiteral("varejo") : QStringLiteral("compra"),
                                  zv::Currency::deVariant(q.valor(2 * g)).formata(2),
                                  zv::Currency::deVariant(q.valor(2 * g + 1)).formata(2));
        }
        return r.join(QLatin1Char(';'));
    }
};

// The table over the rule: another station changed the same field, another field, deleted the
// product, or nothing. The price, the stock where the screen edits it (liberaEstoqueCadastro, the
// hospital-supplies stores) and the additional codes.
TEST_F(CdProdutoConcorrencia, SalvaSoOQueOUsuarioAlterou)
{
    using Tela = TFrmCdProduto;
    struct Caso {
        const char* nome;
        bool estoqueEditavel;
        std::function<void(Tela*)> usuario;  // what the clerk types after Alterar
        const char* outraEstacao;           // on the other station, between the load and Salvar; nullptr: nothing
        const char* recusa;                 // "alterou", "excluiu"; nullptr: saved
        const char* guardado;
        const char* alteracaoPreco;
    };
    const auto descricao = [](Tela* t) { troca(t->EdtDescricao, "PARAFUSO 4MM"); };
    const auto preco = [](Tela* t) { troca(t->EdtValor, "11,00"); };
    const auto estoque = [](Tela* t) { troca(t->EdtQtdReal, "15"); };
    const Caso casos[] = {
        // A bulk rise (or another station's registry) took the price to 12,00.
        {"preço mudou, o usuário muda a descrição", false, descricao,
         "UPDATE Produto SET vlPreco = 12, vlPrecoNovo = 12 WHERE cdProduto = 12", nullptr, "PARAFUSO 4MM|12,00|10|3,99", ""},
        {"preço mudou, o usuário muda o preço", false, preco,
         "UPDATE Produto SET vlPreco = 12, vlPrecoNovo = 12 WHERE cdProduto = 12", "alterou", "PARAFUSO 3MM|12,00|10|3,99", ""},
        {"descrição mudou, o usuário muda o preço", false, preco,
         "UPDATE Produto SET nmProduto = 'PARAFUSO INOX' WHERE cdProduto = 12", nullptr, "PARAFUSO INOX|11,00|10|3,99",
         "varejo 10,00>11,00"},
        {"produto excluído", false, descricao, "DELETE FROM Produto WHERE cdProduto = 12", "excluiu", "(excluído)", ""},
        {"nada mudou, o usuário muda o preço", false, preco, nullptr, nullptr, "PARAFUSO 3MM|11,00|10|3,99", "varejo 10,00>11,00"},
        // A sale took 3 units meanwhile.
        {"venda no meio, estoque fora da tela", false, descricao,
         "UPDATE Produto SET nrQtdReal = 7, nrQtdContab = 7 WHERE cdProduto = 12", nullptr, "PARAFUSO 4MM|10,00|7|3,99", ""},
        {"venda no meio, o usuário muda a descrição", true, descricao,
         "UPDATE Produto SET nrQtdReal = 7, nrQtdContab = 7 WHERE cdProduto = 12", nullptr, "PARAFUSO 4MM|10,00|7|3,99", ""},
        {"venda no meio, o usuário muda o estoque", true, estoque,
         "UPDATE Produto SET nrQtdReal = 7, nrQtdContab = 7 WHERE cdProduto = 12", "alterou", "PARAFUSO 3MM|10,00|7|3,99", ""},
        {"nada mudou, o usuário muda o estoque", true, estoque, nullptr, nullptr, "PARAFUSO 3MM|10,00|15|3,99", ""},
        // The other station added code 555; the clerk removed code 99: both stand.
        {"código adicionado, o usuário remove outro", false,
         [](Tela* t) {
             for (int c = 0; c < t->SgCodigos->columnCount(); ++c)
                 if (t->SgCodigos->item(0, c)->text() == QLatin1String("99"))
                     t->SgCodigos->item(0, c)->setText(QString());
         },
         "INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES ('555', 12)", nullptr, "PARAFUSO 3MM|10,00|10|3,555", ""},
    };
    cadastrosBasicos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        catalogo();
        EstadoLogin().liberaEstoqueCadastro = c.estoqueEditavel ? QStringLiteral("S") : QStringLiteral("N");
        TFrmCdProduto* t = alterando(12);
        ASSERT_NE(t, nullptr);
        c.usuario(t);
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromUtf8(c.outraEstacao));
        mensagens().limpa();
        clica(t->BtnMdSalvar);
        processa();
        QString esperada = AlteradoOk;
        if (c.recusa)
            esperada = QLatin1String(c.recusa) == QLatin1String("excluiu") ? zv::db::mensagemCopiaExcluida(Registro)
                                                                             : zv::db::mensagemCopiaAlterada(Registro);
        EXPECT_EQ(mensagens().textos(), QStringList{esperada});
        EXPECT_EQ(guardado(), QString::fromUtf8(c.guardado));
        EXPECT_EQ(alteracoesPreco(), QString::fromUtf8(c.alteracaoPreco));
        // The screen browses what is stored now, ready for the next change.
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        if (c.recusa)
            foto(t, QStringLiteral("cdproduto_recusa_%1.png").arg(QLatin1String(c.recusa)));
        if (!c.recusa) {
            EXPECT_EQ(t->EdtDescricao->text() + QLatin1Char('|') + t->EdtValor->text(),
                      QString::fromUtf8(c.guardado).section(QLatin1Char('|'), 0, 1));
        }
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
        for (const char* tabela : {"AlteracaoPreco", "CodAdicional", "ItePromocao", "Produto", "LogEventos"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
    }
}

// The rule at each moment the product registry has (list read, product opened, refused save): the
// pages and the copy the save compares with come from the read made when the product opens; after a
// refusal the pages show what is stored and the next save keeps what the other station did to the
// fields the user left alone.
TEST_F(CdProdutoConcorrencia, RegraEmCadaMomento)
{
    cadastrosBasicos();
    catalogo();
    TFrmCdProduto* t = nullptr;
    const auto fecha = [&t] {
        if (!t)
            return;
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
        t = nullptr;
    };
    TelaSobARegra produto{"produto"};
    produto.restaura = [&] {
        fecha();
        sql(QStringLiteral("UPDATE Produto SET vlPreco = 10, vlPrecoNovo = 10, nmProduto = 'PARAFUSO 3MM' WHERE cdProduto = 12"));
    };
    produto.abreLista = [&] {
        t = abreProdutos();
        listaPorCodigo(t, QStringLiteral("12"));
    };
    produto.abreRegistro = [&] {
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 12));
        QAbstractItemView* v = t->DBGrid1;
        const QPoint ponto = v->visualRect(v->currentIndex()).center();
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, ponto, v->viewport()->mapToGlobal(ponto), Qt::LeftButton,
                          tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v->viewport(), &e);
        }
        processa();
        ASSERT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    };
    produto.mostrado = [&] { return t->EdtValor->text(); };
    produto.alteraESalva = [&](const QString& v) {
        clica(t->BtnMdAlterar);
        processa();
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        troca(t->EdtValor, v.toUtf8().constData());
        clica(t->BtnMdSalvar);
        processa();
    };
    produto.outraEstacao = [&](Campo c, const QString& v) {
        if (c == Campo::DoUsuario)
            zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Produto SET vlPreco = :v WHERE cdProduto = 12"),
                            {{"v", zv::Currency::deTexto(v).paraDouble()}});
        else
            zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Produto SET nmProduto = :v WHERE cdProduto = 12"), {{"v", v}});
    };
    produto.gravado = [&](Campo c) {
        return c == Campo::DoUsuario ? zv::formataNumero(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 12")).toDouble(), 2, false)
                                     : um(QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = 12")).toString();
    };
    produto.recusa = [&] { return zv::db::mensagemCopiaAlterada(QStringLiteral("o produto 12 - ") + t->EdtDescricao->text()); };
    produto.original = QStringLiteral("10,00");
    produto.usuario[0] = QStringLiteral("11,00");
    produto.usuario[1] = QStringLiteral("13,00");
    produto.outraMesmo[0] = QStringLiteral("10,50");
    produto.outraMesmo[1] = QStringLiteral("10,90");
    produto.outraOutro[0] = QStringLiteral("PARAFUSO INOX");
    produto.outraOutro[1] = QStringLiteral("PARAFUSO ZINCADO");
    produto.sucesso = AlteradoOk;
    confereRegraDaCopia(produto, mensagens());
    fecha();
}

// A product another station deleted while this one showed it: the delete says it was gone, with
// no success and no event.
TEST_F(CdProdutoConcorrencia, ExclusaoDeProdutoJaExcluido)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the product's rows
    cadastrosBasicos();
    catalogo();
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM CodAdicional WHERE cdProduto = 12"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 12"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    processa();
    // Then the list, empty now, says so.
    EXPECT_EQ(mensagens().textos().mid(0, 2),
              (QStringList{QStringLiteral("Confirma a exclusão deste produto?"), zv::db::mensagemCopiaExcluida(Registro)}))
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Produto excluído com sucesso!")));
    foto(t, QStringLiteral("cdproduto_exclusao_ja_excluido.png"));
    EXPECT_TRUE(colunaDe(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE dsEvento LIKE 'Exclusão de produto%'")).isEmpty());
}

} // namespace
