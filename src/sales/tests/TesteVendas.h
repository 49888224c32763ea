/*
 * Gives sales tests a visible main window on a test database, a logged-in operator and short
 * functions that write consistent rows. The base SetUp has to run first, as it provides the window
 * and the connection used here. The helpers build on each other: insere passes column and value
 * pairs to the shared insert function, and the seeders for persons, products and pre-sales call it
 * with defaults that fit together. The login state and the authorisation dialog's refusals are
 * shared beyond one test, so SetUp assigns or clears them each time.
 */
#pragma once
#include "dialogs/busca/FrmLiberaAutorizacao.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/db/Consulta.h"
#include "sales/RegistroVendas.h"
#include "Tela.h"
#include "TestePrincipal.h"

#include <QApplication>
#include <QStringList>
#include <sodium.h>

// The sales tests: the main window with its menu on a test database, the sales library
// registered, the operator JOAO (person 7, no discount rights) logged in, the supervisor SUPER
// (person 8, password "s3nha") and seed helpers for products, persons and pre-sales.
class TesteVendas : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        // The screen registry can outlive a single test, so MiSaidas is looked up first and the
        // sales screens are not registered twice.
        if (!TemTela(QStringLiteral("MiSaidas")))
            zv::vendas::registraTelas();
        // Refusals are static state of the dialog. They are cleared here and again in TearDown, so
        // that wrong passwords typed in one test do not weigh on the next.
        TFormLiberaAutorizacao::zeraRecusas();
        TFormLiberaAutorizacao::defineAtraso({});
        EstadoLogin().cdUsuario = QStringLiteral("7");
        EstadoLogin().nmUsuario = QStringLiteral("JOAO");
        EstadoLogin().CasasPreco = 2;
        EstadoLogin().CasasQtd = 3;
        usuario("JOAO", 7, "joao1");
        usuario("SUPER", 8, "s3nha");
        p->show();
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }
    void TearDown() override
    {
        TFormLiberaAutorizacao::zeraRecusas();
        TestePrincipal::TearDown();
    }

    void sql(const QString& comando, zv::db::Parametros valores = {}) { zv::db::executa(db(), comando, valores); }
    QVariant um(const QString& consulta, zv::db::Parametros valores = {}) { return zv::db::escalar(db(), consulta, valores); }
    void insere(const char* tabela, zv::db::Parametros valores)
    {
        QList<std::pair<QString, QVariant>> v;
        for (const auto& [c, valor] : valores)
            v.append({QString::fromLatin1(c), valor});
        zv::teste::insere(db(), QString::fromLatin1(tabela), v);
    }

    // An Argon2id hash at the library's lowest cost.
    static QString hashRapido(const char* senha)
    {
        // EXPECT is used because ASSERT cannot leave a function that returns a value. sodium_init
        // gives 1 when the library is already initialised, hence the check for not negative. The
        // salt is random, so two hashes of one password differ and have to be verified by the
        // library, not compared as text.
        EXPECT_GE(sodium_init(), 0);
        char hash[crypto_pwhash_STRBYTES];
        EXPECT_EQ(crypto_pwhash_str(hash, senha, strlen(senha), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
        return QString::fromLatin1(hash);
    }
    void usuario(const char* nome, int cdPessoa, const char* senha)
    {
        insere("Senha", {{"cdPessoa", cdPessoa}, {"dsNome", QString::fromLatin1(nome)}, {"dsSenha", hashRapido(senha)}});
    }
    // A permission row of the tag with dsVisualizar = `marca`.
    void direito(const char* nome, int tag, const QString& marca = QStringLiteral("X"))
    {
        insere("Permissao", {{"dsNome", QString::fromLatin1(nome)}, {"nrTag", tag}, {"dsVisualizar", marca}});
    }

    // A person of kind `ser`; a customer ("C") also gets his Cliente row.
    void pessoa(int cd, const char* nome, const char* ser = "C", zv::db::Parametros cliente = {})
    {
        insere("Pessoa", {{"cdPessoa", cd}, {"nmPessoa", QString::fromUtf8(nome)}, {"Ser", QString::fromLatin1(ser)},
                          {"dsAtivo", QStringLiteral("S")}});
        // The cliente columns are used for kind C and ignored for others. They are set by UPDATE
        // once the row exists; the column name is spliced into the text because a placeholder can
        // stand only for a value, and the value stays bound.
        if (QByteArray(ser) == "C") {
            insere("Cliente", {{"cdPessoa", cd}});
            for (const auto& [c, v] : cliente)
                sql(QStringLiteral("UPDATE Cliente SET %1 = :v WHERE cdPessoa = :cd").arg(QString::fromLatin1(c)),
                    {{"v", v}, {"cd", cd}});
        }
    }
    void vendedor(int cd, const char* nome, double comissao)
    {
        insere("Pessoa", {{"cdPessoa", cd}, {"nmPessoa", QString::fromUtf8(nome)}, {"Ser", QStringLiteral("U")},
                          {"dsAtivo", QStringLiteral("S")}, {"vlComissao", comissao}});
        // Post 1 is shared by the salesmen, so it is created by the first call and reused
        // afterwards.
        if (um(QStringLiteral("SELECT COUNT(*) FROM Cargo WHERE cdCargo = 1")).toInt() == 0)
            insere("Cargo", {{"cdCargo", 1}, {"nmCargo", QStringLiteral("VENDEDOR")}});
        insere("Funcionario", {{"cdPessoa", cd}, {"cdCargo", 1}});
    }
    // An active product with its promotion row (no promotion) and tax code "FF" (goods).
    void produto(int cd, const char* nome, double preco, double estoque, const char* barras = "",
                 const char* unidade = "KG", int composicao = 0, const char* tributacao = "FF")
    {
        // The unit is created on first use, with fracionado 1 for UN and 0 for other units; later
        // products find the row there.
        if (um(QStringLiteral("SELECT COUNT(*) FROM Unidade WHERE dsUnidade = :u"), {{"u", QString::fromLatin1(unidade)}})
                .toInt() == 0)
            insere("Unidade", {{"dsUnidade", QString::fromLatin1(unidade)},
                               {"fracionado", QByteArray(unidade) == "UN" ? 1 : 0}});
        // The other prices derive from preco: 10,00 gives 9,00 wholesale, 5,00 for purchase and
        // acquisition cost, and 3,33… for nrCustofinal_v. The ItePromocao row repeats price and
        // wholesale with the promotion off.
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", QString::fromUtf8(nome)}, {"dsProdutoNota", QString::fromUtf8(nome)},
                           {"vlPreco", preco}, {"vlAtacado", preco * 0.9}, {"vlCompra", preco / 2}, {"nrQtdReal", estoque},
                           {"dsAtivo", QStringLiteral("S")}, {"cdFabricante", QString::fromLatin1(barras)},
                           {"dsUnidade", QString::fromLatin1(unidade)}, {"dsCodTributacao", QString::fromLatin1(tributacao)},
                           {"tipoComposicao", composicao}, {"nrCustofinal_v", preco / 3}, {"nrCustoAquisicao", preco / 2}});
        insere("ItePromocao", {{"cdProduto", cd}, {"vlPreco", preco}, {"vlAtacado", preco * 0.9},
                               {"dsPromocao", QStringLiteral("N")}});
    }
    // An open pre-sale of customer `cliente` and salesman `vendedor`; lines (product, qty, net, gross).
    struct Linha {
        int produto;
        double qtd;
        double liquido;
        double bruto;
    };
    void prevenda(int nr, int cliente, int vend, std::initializer_list<Linha> linhas, double desconto = 0)
    {
        insere("Orcamento", {{"nrOrcamento", nr}, {"cdCliente", cliente}, {"cdPessoa", vend},
                             {"dsImpresso", QStringLiteral("N")}, {"nrDesconto", desconto}, {"nrObjeto", 0},
                             {"Conferido", 1}});
        int i = 0;
        // The net price lands in vlPreco and the gross one in vlDesconto, which here holds a unit
        // price and not a discount; the item's two discount columns stay 0. Lines are numbered
        // from 1 in the order given.
        for (const Linha& l : linhas)
            insere("IteOrcamento", {{"nrOrcamento", nr}, {"cdIteLcto", ++i}, {"cdProduto", l.produto}, {"nrQtd", l.qtd},
                                    {"vlPreco", l.liquido}, {"vlDesconto", l.bruto}, {"valorDesconto", 0},
                                    {"descontoItem", 0}, {"dsCFOP", QStringLiteral("5102")}});
    }
    QString emUso(int nr)
    {
        // COALESCE turns an unset mark into empty text, so a pre-sale that is not in use compares
        // equal to "".
        return um(QStringLiteral("SELECT COALESCE(dsEmUso, '') FROM Orcamento WHERE nrOrcamento = :n"), {{"n", nr}}).toString();
    }
    // Event rows "dsEvento|cdOpcao|cdUsuario", in order.
    QStringList eventos()
    {
        // Sorted by cdSequencial, so that a test can compare the whole list with the expected one.
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, cdOpcao, cdUsuario FROM LogEventos ORDER BY cdSequencial"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString() + QLatin1Char('|') + q.valor(1).toString() + QLatin1Char('|')
                     + q.valor(2).toString();
        return r;
    }
};
