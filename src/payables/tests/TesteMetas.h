/*
 * Builds a small shop in which sales can be measured against goals by group, by manufacturer or
 * overall. SetUp seeds the people, groups and products; tests then add sales with venda and goals
 * with meta, both written directly to the tables. The date in hoje fixes the workstation clock, so
 * goal periods can be placed before, around or after a known day. The screen registration is
 * shared beyond one test, so TearDown clears it.
 */
#pragma once
#include "TesteCadastroMenu.h"
#include "frame/shell/RegistroTelas.h"
#include "payables/metas/DadosMetas.h"
#include "payables/metas/RegistroMetas.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

// The goals fixture: the main window with "miMetas" registered, today 15/05/2024 on the
// workstation, two sellers (ANA 10, BETO 11) and a cashier (CAIO 12), groups BEBIDAS (1) and
// LIMPEZA (7), manufacturer FAB SETE (7) and supplier FORN OITO (8); product 100 of group 1 made
// by 7 and supplied by 8, product 101 of group 7 made and supplied by 8.
class TesteMetas : public TesteCadastroMenu {
protected:
    static QString u(const char* s) { return QString::fromUtf8(s); }

    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        zv::pagar::registraMetas();
        // Dates that depend on the workstation clock are the same on whatever day the tests run.
        zv::db::Relogio::fixaEstacao(QDateTime(hoje, QTime(10, 0)));
        ins(u("Cargo"), {{u("cdCargo"), 1}, {u("nmCargo"), u("Vendedor")}});
        ins(u("Cargo"), {{u("cdCargo"), 2}, {u("nmCargo"), u("Caixa")}});
        pessoa(10, u("ANA"), u("U"));
        pessoa(11, u("BETO"), u("U"));
        pessoa(12, u("CAIO"), u("U"));
        ins(u("Funcionario"), {{u("cdPessoa"), 10}, {u("cdCargo"), 1}});
        ins(u("Funcionario"), {{u("cdPessoa"), 11}, {u("cdCargo"), 1}});
        // CAIO has cargo 2, so a list limited to sellers has an employee to leave out.
        ins(u("Funcionario"), {{u("cdPessoa"), 12}, {u("cdCargo"), 2}});
        ins(u("Grupo"), {{u("cdGrupo"), 1}, {u("nmGrupo"), u("BEBIDAS")}});
        // Group 7 and manufacturer 7 share their number but lead to different products: item 7 as
        // a group reaches product 101, as a manufacturer product 100. A mix-up of the two columns
        // therefore changes the result.
        ins(u("Grupo"), {{u("cdGrupo"), 7}, {u("nmGrupo"), u("LIMPEZA")}});
        pessoa(7, u("FAB SETE"), u("F"));
        pessoa(8, u("FORN OITO"), u("F"));
        ins(u("Fornecedor"), {{u("cdPessoa"), 7}});
        ins(u("Fornecedor"), {{u("cdPessoa"), 8}});
        pessoa(50, u("CLIENTE"), u("C"));
        // cdPessoa_1 holds the manufacturer and cdPessoa the supplier. They differ for this
        // product and are both 8 for product 101.
        ins(u("Produto"), {{u("cdProduto"), 100}, {u("nmProduto"), u("REFRI")}, {u("cdGrupo"), 1}, {u("cdPessoa_1"), 7}, {u("cdPessoa"), 8}});
        ins(u("Produto"), {{u("cdProduto"), 101}, {u("nmProduto"), u("SABAO")}, {u("cdGrupo"), 7}, {u("cdPessoa_1"), 8}, {u("cdPessoa"), 8}});
    }
    void TearDown() override
    {
        // An empty factory takes the place of the registered one, so later tests do not find this
        // screen under the menu item.
        registraTela(u("miMetas"), {});
        TesteCadastroMenu::TearDown();
    }

    void ins(const QString& tabela, const QList<std::pair<QString, QVariant>>& valores) { zv::teste::insere(db(), tabela, valores); }
    void pessoa(int cd, const QString& nome, const QString& ser, const QString& ativo = QStringLiteral("S"))
    {
        ins(u("Pessoa"), {{u("cdPessoa"), cd}, {u("nmPessoa"), nome}, {u("Ser"), ser}, {u("dsAtivo"), ativo}});
    }

    // The defaults describe one unit of product 100 sold by ANA. The date has none and must be
    // given, and a price left at 0 adds nothing to the amount sold.
    struct Venda {
        QString numero;
        int vendedor = 10;
        QDate data;
        int produto = 100;
        double qtd = 1;
        double unitario = 0;
        QString status = QStringLiteral("F");
        QVariant vinculado = {};         // dsLancamento_1
        QVariant itemCancelado = {};     // IteLcto.dsCancelado
        QVariant vendaCancelada = {};    // Lancto.dsCancelado
    };
    // Writes one header and one item, whose cdIteLcto is always "1", so a sale of two products
    // takes two calls with different numbers. The header gets no total: the amount exists only as
    // quantity times price, 3 at 2.5 being 7.5. The optional QVariants left empty are stored as
    // NULL.
    void venda(const Venda& v)
    {
        ins(u("Lancto"), {{u("dsLancamento"), v.numero}, {u("cdPessoa"), 50}, {u("dsStatus"), v.status}, {u("cdComissao"), v.vendedor},
                          {u("dtEmissao"), v.data}, {u("dsLancamento_1"), v.vinculado}, {u("dsCancelado"), v.vendaCancelada}});
        ins(u("IteLcto"), {{u("dsLancamento"), v.numero}, {u("cdPessoa"), 50}, {u("dsStatus"), v.status}, {u("cdIteLcto"), u("1")},
                           {u("cdProduto"), v.produto}, {u("nrQtd"), v.qtd}, {u("vlUnitario"), v.unitario},
                           {u("dsCancelado"), v.itemCancelado}});
    }

    // A stored goal, as the screen writes it (without the repeat check).
    int meta(int vendedor, zv::pagar::TipoMeta tipo, int item, QDate inicio, int meses, const QString& valor,
             const QString& vendido = QStringLiteral("0"))
    {
        using zv::pagar::TipoMeta;
        // The period ends the day before the same day `meses` later: 01/05/2024 with 1 month ends
        // on 31/05/2024, with 3 on 31/07/2024. `item` goes into the group or the manufacturer
        // column according to `tipo`, the other staying NULL; for a general goal it is ignored and
        // dsGeral is filled instead. Answers the new cdMeta.
        return zv::db::escalar(db(),
                               u("INSERT INTO Meta (cdFuncionario, dtInsercaoMeta, dtFinalizacaoMeta, vlTotPeriodo, vlValor, vlVenda, "
                                 "cdGrupo, cdFabricante, dsGeral, dsStatus) VALUES (:v, :i, :f, :n, :valor, :vendido, :g, :fa, :ge, 'A') "
                                 "RETURNING cdMeta"),
                               {{"v", vendedor},
                                {"i", inicio},
                                {"f", inicio.addMonths(meses).addDays(-1)},
                                {"n", meses},
                                {"valor", zv::Currency::deTexto(valor).paraVariant()},
                                {"vendido", zv::Currency::deTexto(vendido).paraVariant()},
                                {"g", tipo == TipoMeta::Grupo ? QVariant(item) : QVariant(QMetaType(QMetaType::Int))},
                                {"fa", tipo == TipoMeta::Fabricante ? QVariant(item) : QVariant(QMetaType(QMetaType::Int))},
                                {"ge", tipo == TipoMeta::Geral ? QVariant(u("GERAL")) : QVariant(QMetaType(QMetaType::QString))}})
            .toInt();
    }

    // Initialised with the object, so it already has its value when SetUp sets the clock.
    const QDate hoje{2024, 5, 15};
};
