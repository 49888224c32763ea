// The purchase-order screens from the main menu: rights, saving, a failed save keeping the typed
// order, the look-up and the items consultation.
#include "products/tests/ConsultaProdutoTeste.h"
#include "TextosTela.h"
#include "frame/forms/FiltroRelatorio.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TestePrincipal.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/GrupoOpcoes.h"
#include "purchasing/RegistroCompras.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "frame/session/Configuracao.h"
#include "purchasing/orders/ConsultaPedCompra.h"
#include "purchasing/orders/FrmPedCompra.h"
#include "purchasing/orders/ItensPedidosCompra.h"
#include "domain/produtos/ListaProdutos.h"
#include "products/consulta/ConsultaEstoque.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

namespace {

// The product look-up's list reads the search columns its schema step adds.
const bool PassosBuscaProdutoPedido = (zv::dominio::registraPassosBuscaProduto(), true);

class TelaPedidoCompra : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        if (!TemTela(QStringLiteral("MiPedidoCompra")))
            zv::compras::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("3");
        using zv::teste::insere;
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 40}, {QStringLiteral("nmPessoa"), QStringLiteral("ALFA DISTRIBUIDORA")},
                                                {QStringLiteral("Ser"), QStringLiteral("F")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
        insere(db(), QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), 40}});
        for (int c : {1, 2})
            insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), c},
                                                     {QStringLiteral("nmProduto"), c == 1 ? QStringLiteral("AGUA") : QStringLiteral("BOLO")},
                                                     {QStringLiteral("dsAtivo"), QStringLiteral("S")},
                                                     {QStringLiteral("vlCompra"), 10.0}});
    }
    TFrmPedCompra* abre()
    {
        permite(81, QStringLiteral("V"));
        p->show();
        QAction* a = item(QStringLiteral("MiPedidoCompra"));
        EXPECT_TRUE(a && a->isEnabled());
        a->trigger();
        zv::teste::processa();
        return qobject_cast<TFrmPedCompra*>(TelaAberta(QStringLiteral("MiPedidoCompra")));
    }
    static void lanca(TFrmPedCompra* t, int produto, const QString& qtd)
    {
        t->EdtCodigo->setText(QString::number(produto));
        t->EdtCodigoExit();
        t->EdtQtd->setText(qtd);
        t->EdtReferExit();
    }
    int conta(const QString& sql) { return zv::db::escalar(db(), sql).toInt(); }
    // Order 5 alone (supplier 40, ten of product 1 at 10,00), loaded on the screen in change mode.
    void carregaPedido5(TFrmPedCompra* t)
    {
        zv::db::executa(db(), QStringLiteral("DELETE FROM ItePedComp"));
        zv::db::executa(db(), QStringLiteral("DELETE FROM PedidoCompra"));
        zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, ds_Frete, dtEmissao) "
                                             "VALUES (5, 40, 'N', 'FOB', :d)"),
                        {{"d", QDate(2026, 3, 10)}});
        zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                             "VALUES (5, 1, 1, 10, 0, 10)"));
        t->RgTipo->setItemIndex(1);
        t->RgTipoClick();
        t->EdtLancto->setText(QStringLiteral("5"));
        t->EdtLanctoExit();
        ASSERT_EQ(t->itens().linhas().size(), 1);
    }
};

// Without tag 81 "N" nothing is saved and the typed order stays; with it the order is saved under
// the next number and the screen is ready for the next one.
TEST_F(TelaPedidoCompra, GravaComODireitoDeIncluir)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Pedido de Compra"));
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000001"));
    t->CbxNome->setCurrentIndex(0);
    t->PageControl->setCurrentIndex(1);
    lanca(t, 1, QStringLiteral("3"));
    lanca(t, 2, QStringLiteral("2,5"));
    EXPECT_EQ(t->SgDados->rowCount(), 2);
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("55,00"));
    zv::teste::foto(t, QStringLiteral("pedido_compra_tela.png"));

    // The menu's right (81 "V") is all the save asks.
    mensagens().responde({false}); // no print
    t->BtnConfirmarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp WHERE nrLancto = 1")), 2);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja imprimir o pedido de compra de nº  1 ")));
    EXPECT_TRUE(t->itens().vazio());
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000002"));
}

// "Soma Recebidos" adds the arrived quantities as the order holds them: half a kilo arrived on each
// of two lines is one kilo (not two halves cut to nothing), at the configured quantity decimals.
TEST_F(TelaPedidoCompra, SomaRecebidosComQuantidadesFracionadas)
{
    zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, ds_Frete, dtEmissao) "
                                         "VALUES (6, 40, 'N', 'FOB', :d)"),
                    {{"d", QDate(2026, 3, 10)}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                         "VALUES (6, 1, 1, 2, 0.5, 10), (6, 2, 2, 3, 0.75, 10)"));
    EstadoLogin().CasasQtd = 3;
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    permite(81, QStringLiteral("A"));
    t->RgTipo->setItemIndex(1);
    t->RgTipoClick();
    t->EdtLancto->setText(QStringLiteral("6"));
    t->EdtLanctoExit();
    ASSERT_EQ(t->itens().linhas().size(), 2);
    EXPECT_EQ(t->LblContadores->text(), QStringLiteral("Listados: 2   Soma Recebidos: 1,250"));
}

// A save refused because a goods receipt added arrivals since the load: none of the receipt's
// arrivals is lost, the refusal is the stale-copy warning and the screen shows the order as stored
// (it used to keep the typed arrivals under the generic save failure).
TEST_F(TelaPedidoCompra, SalvarRecusadoPorChegadasRecarregaOPedido)
{
    zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, ds_Frete, dtEmissao) "
                                         "VALUES (5, 40, 'N', 'FOB', :d)"),
                    {{"d", QDate(2026, 3, 10)}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                         "VALUES (5, 1, 1, 10, 0, 10)"));
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    permite(81, QStringLiteral("A"));
    t->RgTipo->setItemIndex(1);
    t->RgTipoClick();
    t->EdtLancto->setText(QStringLiteral("5"));
    t->EdtLanctoExit();
    ASSERT_EQ(t->itens().linhas().size(), 1);
    EXPECT_EQ(t->LblContadores->text(), QStringLiteral("Listados: 1   Soma Recebidos: 0,00"));
    EXPECT_EQ(t->CbxCdNome->text(), QStringLiteral("40"));
    zv::teste::foto(t, QStringLiteral("pedido_compra_fornecedor.png"));
    t->BtnCartaoClick();
    t->EdtItem->setText(QStringLiteral("1"));
    t->EdtQtdChegada->setText(QStringLiteral("2"));
    t->EdtQtdChegadaExit();
    EXPECT_DOUBLE_EQ(t->itens().linhas()[0].dados.nrQtdChegada, 2);
    // a goods receipt elsewhere records 6
    zv::db::executa(db(), QStringLiteral("UPDATE ItePedComp SET nrQtdChegada = nrQtdChegada + 6 WHERE nrLancto = 5"));

    t->BtnConfirmarClick();
    const QStringList m = mensagens().textos();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.last(), QStringLiteral("Outra estação gravou uma entrada de mercadorias do pedido de compra 5 depois do "
                                       "carregamento desta tela: as quantidades chegadas mudaram. Nada foi gravado! Confira "
                                       "os dados atuais e refaça a alteração."));
    EXPECT_DOUBLE_EQ(zv::db::escalar(db(), QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = 5")).toDouble(), 6);
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000005"));
    ASSERT_EQ(t->itens().linhas().size(), 1);
    EXPECT_DOUBLE_EQ(t->itens().linhas()[0].dados.nrQtdChegada, 6) << "the order as stored";
}

// Another station changed the purchase order after it was loaded: the user's change of an item's
// quantity keeps the other station's note; a change of the same item, or of an order deleted
// meanwhile, is refused, nothing saved.
TEST_F(TelaPedidoCompra, AlteracaoSoDoQueOUsuarioMudou)
{
    const struct Caso {
        const char* nome;
        const char* outraEstacao;
        const char* recusa; // "alterou", "excluiu"; nullptr: saved
        const char* gravado; // note|quantity of item 1
    } casos[] = {
        {"outro campo", "UPDATE PedidoCompra SET dsObs = 'URGENTE' WHERE nrLancto = 5", nullptr, "URGENTE|12"},
        {"o mesmo item", "UPDATE ItePedComp SET nrQtd = 11 WHERE nrLancto = 5", "alterou", "|11"},
        {"excluído", "DELETE FROM PedidoCompra WHERE nrLancto = 5", "excluiu", ""},
        {"nada mudou", nullptr, nullptr, "|12"},
    };
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    permite(81, QStringLiteral("A"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        carregaPedido5(t);
        if (HasFatalFailure())
            return;
        t->SgDados->item(0, 4)->setText(QStringLiteral("12"));
        ASSERT_DOUBLE_EQ(t->itens().linhas()[0].dados.nrQtd, 12);
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao));
        mensagens().limpa();
        mensagens().responde({false}); // no print
        t->BtnConfirmarClick();
        if (c.recusa) {
            const QString registro = QStringLiteral("o pedido de compra 5");
            EXPECT_EQ(mensagens().textos().value(0), QLatin1String(c.recusa) == QLatin1String("excluiu")
                                                         ? zv::db::mensagemCopiaExcluida(registro)
                                                         : zv::db::mensagemCopiaAlterada(registro));
        } else {
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja imprimir o pedido de compra de nº  5 ")));
        }
        zv::db::Consulta q(db(), QStringLiteral("SELECT COALESCE(P.dsObs, ''), I.nrQtd FROM PedidoCompra P "
                                                "JOIN ItePedComp I ON I.nrLancto = P.nrLancto WHERE P.nrLancto = 5"));
        q.executa();
        QString gravado;
        if (q.proxima())
            gravado = q.valor(0).toString() + QLatin1Char('|') + QString::number(q.valor(1).toDouble());
        EXPECT_EQ(gravado, QString::fromLatin1(c.gravado));
    }
}

// An order stored without a freight kind and without an expected arrival: it loads as CIF and is
// saved back with CIF; its arrival stays empty (the date the picker held before is not written).
TEST_F(TelaPedidoCompra, SemFreteNemChegadaGravaCifESemData)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    permite(81, QStringLiteral("A"));
    t->DtChegada->setDate(QDate(2026, 4, 20));
    zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, dtEmissao) VALUES (5, 40, 'N', :d)"),
                    {{"d", QDate(2026, 3, 10)}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                         "VALUES (5, 1, 1, 10, 0, 10)"));
    t->RgTipo->setItemIndex(1);
    t->RgTipoClick();
    t->EdtLancto->setText(QStringLiteral("5"));
    t->EdtLanctoExit();
    ASSERT_EQ(t->itens().linhas().size(), 1);
    mensagens().limpa();
    mensagens().responde({false}); // no print
    t->BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja imprimir o pedido de compra de nº  5 ")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    zv::db::Consulta q(db(), QStringLiteral("SELECT ds_Frete, dtChegada FROM PedidoCompra WHERE nrLancto = 5"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toString(), QStringLiteral("CIF"));
    EXPECT_TRUE(q.valor(1).isNull()) << q.valor(1).toString().toStdString();
}

// An order another station deleted while this one showed it: the delete says it was gone, with no
// success and no event.
TEST_F(TelaPedidoCompra, ExclusaoDePedidoJaExcluido)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    permite(81, QStringLiteral("AE"));
    carregaPedido5(t);
    if (HasFatalFailure())
        return;
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ItePedComp WHERE nrLancto = 5"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM PedidoCompra WHERE nrLancto = 5"));
    mensagens().limpa();
    mensagens().responde({true, true});
    t->BtnAprazo->click();
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("o pedido de compra 5")));
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Pedido de Compra excluído com sucesso!")));
    zv::teste::foto(t, QStringLiteral("pedidocompra_exclusao_ja_excluido.png"));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Exclusão de pedido de compra.'")).toInt(), 0);
}

// The supplier's and the carrier's registry data fill their own fields: a legal person's CNPJ,
// state registration and company name, a natural person's CPF (a carrier's CPF also as state
// registration), the first telephone by its key. Without a supplier the fields are blank.
TEST_F(TelaPedidoCompra, DadosCadastraisDoFornecedorEDaTransportadora)
{
    using zv::teste::insere;
    insere(db(), QStringLiteral("P_Juridica"), {{QStringLiteral("cdPessoa"), 40}, {QStringLiteral("CGC"), QStringLiteral("12345678000190")},
                                                {QStringLiteral("dsInscricaoEstadual"), QStringLiteral("110042490114")},
                                                {QStringLiteral("nmRazao"), QStringLiteral("ALFA DISTRIBUIDORA LTDA")}});
    insere(db(), QStringLiteral("Endereco"), {{QStringLiteral("cdEndereco"), 40}, {QStringLiteral("cdPessoa"), 40},
                                              {QStringLiteral("nmLogradouro"), QStringLiteral("RUA DAS FLORES 10")},
                                              {QStringLiteral("dsBairro"), QStringLiteral("CENTRO")}, {QStringLiteral("dsCidade"), QStringLiteral("LONDRINA")},
                                              {QStringLiteral("dsCep"), QStringLiteral("86010000")}, {QStringLiteral("dsUf"), QStringLiteral("PR")}});
    insere(db(), QStringLiteral("Telefone"), {{QStringLiteral("cdTelefone"), 9}, {QStringLiteral("cdPessoa"), 40}, {QStringLiteral("nmTelefone"), QStringLiteral("4333330000")}});
    insere(db(), QStringLiteral("Telefone"), {{QStringLiteral("cdTelefone"), 7}, {QStringLiteral("cdPessoa"), 40}, {QStringLiteral("nmTelefone"), QStringLiteral("4399990000")}});
    insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 50}, {QStringLiteral("nmPessoa"), QStringLiteral("JOSE FRETES")},
                                            {QStringLiteral("Ser"), QStringLiteral("P")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    insere(db(), QStringLiteral("Transportadora"), {{QStringLiteral("cdPessoa"), 50}});
    insere(db(), QStringLiteral("P_Fisica"), {{QStringLiteral("cdPessoa"), 50}, {QStringLiteral("dsCpf"), QStringLiteral("52998224725")},
                                              {QStringLiteral("dsIdentidade"), QStringLiteral("MG1234567")}});
    insere(db(), QStringLiteral("Endereco"), {{QStringLiteral("cdEndereco"), 50}, {QStringLiteral("cdPessoa"), 50},
                                              {QStringLiteral("nmLogradouro"), QStringLiteral("AV BRASIL 5")},
                                              {QStringLiteral("dsCidade"), QStringLiteral("MARINGA")}, {QStringLiteral("dsUf"), QStringLiteral("PR")}});
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(0);
    const QList<std::pair<QLineEdit*, QString>> fornecedor = {
        {t->EdtRazao, QStringLiteral("ALFA DISTRIBUIDORA LTDA")}, {t->EdtEndereco, QStringLiteral("RUA DAS FLORES 10")},
        {t->EdtBairro, QStringLiteral("CENTRO")},                 {t->EdtCidade, QStringLiteral("LONDRINA")},
        {t->EdtCep, QStringLiteral("86010000")},                  {t->EdtUf, QStringLiteral("PR")},
        {t->EdtTelefone, QStringLiteral("4399990000")},           {t->EdtInscricao, QStringLiteral("110042490114")},
        {t->EdtCnpj, QStringLiteral("12345678000190")}};
    for (const auto& [campo, esperado] : fornecedor) {
        EXPECT_EQ(campo->text(), esperado) << campo->objectName().toStdString();
        EXPECT_TRUE(campo->isReadOnly()) << campo->objectName().toStdString();
    }
    EXPECT_EQ(t->LblCadastrado->text(), QStringLiteral("Cadastrado como: FORNECEDOR e ou FABRICANTE"));

    t->CbxTransp->setCurrentIndex(t->CbxTransp->findText(QStringLiteral("JOSE FRETES | 50")));
    EXPECT_EQ(t->EdtCdTransp->text(), QStringLiteral("50"));
    const QList<std::pair<QLineEdit*, QString>> transportadora = {
        {t->EdtTranspEndereco, QStringLiteral("AV BRASIL 5")}, {t->EdtTranspCidade, QStringLiteral("MARINGA")},
        {t->EdtTranspUf, QStringLiteral("PR")},                {t->EdtTranspCnpj, QStringLiteral("52998224725")},
        {t->EdtTranspInscricao, QStringLiteral("52998224725")}, {t->EdtTranspTelefone, QString()}};
    for (const auto& [campo, esperado] : transportadora)
        EXPECT_EQ(campo->text(), esperado) << campo->objectName().toStdString();
    zv::teste::foto(t, QStringLiteral("pedido_compra_cadastro.png"));

    t->CbxNome->setCurrentIndex(-1);
    for (const auto& [campo, esperado] : fornecedor) {
        EXPECT_TRUE(campo->text().isEmpty()) << campo->objectName().toStdString();
        EXPECT_FALSE(campo->isReadOnly()) << campo->objectName().toStdString();
    }
    EXPECT_TRUE(t->CbxCdNome->text().isEmpty());
}

// Deleting a grid row moves the rows below up and leaves a blank row at the end (the row count
// stays); the item numbers are kept, a new item takes the next free number into the blank row, and
// the save numbers the items by row.
TEST_F(TelaPedidoCompra, ExcluirLinhaSobeAsDeBaixo)
{
    zv::teste::insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 3}, {QStringLiteral("nmProduto"), QStringLiteral("CAFE")},
                                                        {QStringLiteral("dsAtivo"), QStringLiteral("S")}, {QStringLiteral("vlCompra"), 4.0}});
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(0);
    t->PageControl->setCurrentIndex(1);
    lanca(t, 1, QStringLiteral("3"));
    lanca(t, 2, QStringLiteral("1"));
    lanca(t, 3, QStringLiteral("5"));
    ASSERT_EQ(t->SgDados->rowCount(), 3);
    const auto coluna = [t](int c) {
        QStringList v;
        for (int r = 0; r < t->SgDados->rowCount(); ++r)
            v << (t->SgDados->item(r, c) ? t->SgDados->item(r, c)->text() : QString());
        return v;
    };

    mensagens().responde({false});
    t->SgDadosDblClick(1);
    EXPECT_EQ(coluna(1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    mensagens().responde({true});
    t->SgDadosDblClick(1);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja excluir esta linha?")));
    EXPECT_EQ(coluna(0), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QString()}));
    EXPECT_EQ(coluna(1), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QString()}));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("50,00"));
    t->SgDadosDblClick(2); // the blank row asks nothing
    EXPECT_EQ(t->SgDados->rowCount(), 3);

    lanca(t, 2, QStringLiteral("2"));
    EXPECT_EQ(coluna(0), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QString()}));
    EXPECT_EQ(coluna(1), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"), QString()}));
    zv::teste::foto(t, QStringLiteral("pedido_compra_exclui_linha.png"));

    permite(81, QStringLiteral("N"));
    mensagens().responde({false});
    t->BtnConfirmarClick();
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdIteLcto, cdProduto FROM ItePedComp WHERE nrLancto = 1 ORDER BY cdIteLcto"));
    q.executa();
    QStringList gravados;
    while (q.proxima())
        gravados << QStringLiteral("%1:%2").arg(q.valor(0).toInt()).arg(q.valor(1).toInt());
    EXPECT_EQ(gravados, (QStringList{QStringLiteral("1:1"), QStringLiteral("2:3"), QStringLiteral("3:2")}));
    EXPECT_EQ(t->SgDados->rowCount(), 0);
}

// "Baixa Total" and "&Excluir" work under the menu's right (81 "V"), as the users' form stores it.
TEST_F(TelaPedidoCompra, BaixaTotalEExclusaoComODireitoDaTela)
{
    zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, dtEmissao) VALUES (5, 40, 'N', :d)"),
                    {{"d", QDate(2026, 3, 10)}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                         "VALUES (5, 1, 1, 10, 0, 10)"));
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    const auto carrega = [&] {
        t->RgTipo->setItemIndex(1);
        t->RgTipoClick();
        t->EdtLancto->setText(QStringLiteral("5"));
        t->EdtLanctoExit();
    };
    const auto flag = [&] { return zv::db::escalar(db(), QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 5")).toString(); };

    carrega();
    t->BtnChequeClick();
    EXPECT_EQ(flag(), QStringLiteral("S"));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Baixa realizada com sucesso!")));

    mensagens().limpa();
    carrega();
    mensagens().responde({true, true});
    t->BtnAprazoClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PedidoCompra")), 0);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Pedido de Compra excluído com sucesso!")));
}

// "Baixa Total" failing: a failure before its transaction (reading what is left) is told as the
// operation that could not be done, before any question; one inside the transaction as the save
// that failed. Neither changes the order.
TEST_F(TelaPedidoCompra, BaixaTotalQueFalhaDizOndeFalhou)
{
    zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, dtEmissao) VALUES (5, 40, 'N', :d)"),
                    {{"d", QDate(2026, 3, 10)}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                         "VALUES (5, 1, 1, 10, 0, 10)"));
    permite(81, QStringLiteral("B"));
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->RgTipo->setItemIndex(1);
    t->RgTipoClick();
    t->EdtLancto->setText(QStringLiteral("5"));
    t->EdtLanctoExit();
    const struct {
        const char* nome;
        bool dentro;  // the failure comes inside the arrival's transaction
        const char* inicio;
    } casos[] = {{"leitura antes da pergunta", false, "Não foi possivel Efetuar a operação devido "},
                 {"gravacao da baixa", true, "Não foi possivel salvar os dados!\r"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.dentro)
            recusa(QStringLiteral("PedidoCompra"), QStringLiteral("UPDATE"));
        else
            escondeTabela(QStringLiteral("ItePedComp"));
        mensagens().limpa();
        if (caso.dentro)
            mensagens().responde({true});
        t->BtnChequeClick();
        if (!caso.dentro)
            mostraTabela(QStringLiteral("ItePedComp"));
        ASSERT_FALSE(mensagens().textos().isEmpty());
        EXPECT_EQ(mensagens().textos().size(), caso.dentro ? 2 : 1) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Erro);
        EXPECT_TRUE(mensagens().ultimo().startsWith(QString::fromUtf8(caso.inicio))) << mensagens().ultimo().toStdString();
        EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 5")).toString(),
                  QStringLiteral("N"));
    }
}

// Typing in the item grid: an arrival above the ordered quantity is brought down to it with a
// warning, the line total follows the typed quantity.
TEST_F(TelaPedidoCompra, DigitacaoNaGradeNaoDeixaChegarMaisQueOPedido)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(0);
    t->PageControl->setCurrentIndex(1);
    lanca(t, 1, QStringLiteral("3"));
    t->SgDados->item(0, 4)->setText(QStringLiteral("4"));
    t->SgDados->item(0, 5)->setText(QStringLiteral("6"));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("A quantidade que chegou não pode ser maior que a quantidade solicitada!")));
    EXPECT_DOUBLE_EQ(t->itens().linhas()[0].dados.nrQtd, 4);
    EXPECT_DOUBLE_EQ(t->itens().linhas()[0].dados.nrQtdChegada, 4);
    EXPECT_EQ(t->SgDados->item(0, 5)->text(), QStringLiteral("4,00"));
    EXPECT_EQ(t->SgDados->item(0, 6)->text(), QStringLiteral("40,00")); // money, in cents
    EXPECT_EQ(t->LblRecebidos->text(), QStringLiteral("Recebidos: 1"));
}

// "&Montar Lista" lists the products, "Mostrar Vendas" (F11) computes the month's sales and the
// suggestion (average 40, stock 5, nothing on order, maximum 30: 30), and a double click proposes it.
// Ctrl+C, Ctrl+R and Ctrl+D find the row of the very text first and, when none has it, one typed in
// another case or without accents (a description or reference typed in small letters found nothing).
TEST_F(TelaPedidoCompra, ProcurarNaListaEmOutraCaixa)
{
    zv::teste::insere(db(), QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("01")}, {QStringLiteral("dsFlag"), QStringLiteral("C")}});
    zv::teste::insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 3}, {QStringLiteral("nmProduto"), QStringLiteral("bolo")},
                                                        {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsCodTributacao = '01'"));
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsReferencia = 'FERRO-AÇO' WHERE cdProduto = 2"));
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(0);
    t->PageControl->setCurrentIndex(1);
    t->CbxGrupo->setCurrentIndex(t->CbxGrupo->findText(QStringLiteral("(Todos)")));
    t->BtnAvistaClick();
    ASSERT_EQ(t->SGPesquisa->rowCount(), 3);
    struct Caso {
        const char* acao;
        const char* resposta;
        int codigo;
    };
    for (const Caso& c : {Caso{"ConsultaDescricao1", "agua", 1}, Caso{"ConsultaDescricao1", "bolo", 3}, Caso{"ConsultaDescricao1", "BOLO", 2},
                          Caso{"ConsultaReferencia1", "ferro-aco", 2}, Caso{"ConsultaCodigo1", "3", 3}}) {
        SCOPED_TRACE(std::string(c.acao) + " " + c.resposta);
        t->SGPesquisa->setCurrentCell(-1, -1);
        t->m_pedeTexto = [&c](const QString&, const QString&) { return std::optional<QString>(QString::fromUtf8(c.resposta)); };
        auto* a = t->findChild<QAction*>(QString::fromLatin1(c.acao));
        ASSERT_NE(a, nullptr);
        a->trigger();
        ASSERT_GE(t->SGPesquisa->currentRow(), 0);
        EXPECT_EQ(t->SGPesquisa->item(t->SGPesquisa->currentRow(), 0)->text(), QString::number(c.codigo));
    }
}

TEST_F(TelaPedidoCompra, ListaDeProdutosSugereAQuantidade)
{
    zv::teste::insere(db(), QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("01")}, {QStringLiteral("dsFlag"), QStringLiteral("C")}});
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsCodTributacao = '01', nrQtdReal = 5, nrQtdMinima = 10, nrQtdMaxima = 30"));
    zv::db::executa(db(), QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES ('V1', 9, 'E', :d)"),
                    {{"d", QDate(2026, 3, 2)}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                                         "VALUES ('V1', 9, 'E', '1', 1, 160)"));
    zv::db::executa(db(), QStringLiteral("INSERT INTO VendasPerdidas (cdProduto, nrQtd, data) VALUES (1, 4, :d)"), {{"d", QDate(2026, 3, 2)}});
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(0);
    t->PageControl->setCurrentIndex(1);
    t->CbxGrupo->setCurrentIndex(t->CbxGrupo->findText(QStringLiteral("(Todos)")));
    t->BtnAvistaClick();
    ASSERT_EQ(t->SGPesquisa->rowCount(), 2);
    EXPECT_EQ(t->SGPesquisa->item(0, 2)->text(), QStringLiteral("AGUA"));
    EXPECT_EQ(t->ProgressBar1->maximum(), 2);
    EXPECT_EQ(t->ProgressBar1->value(), 2);
    t->SGPesquisa->setCurrentCell(0, 0);
    t->ProcuraVendas1Click();
    // the lost sales (average 4) are filled red; the row not computed stays plain
    EXPECT_EQ(t->SGPesquisa->item(0, 19)->text(), QStringLiteral("4,00"));
    EXPECT_EQ(t->SGPesquisa->item(0, 19)->background().color(), QColor(Qt::red));
    EXPECT_EQ(t->SGPesquisa->item(1, 19)->background().style(), Qt::NoBrush);
    zv::teste::foto(t, QStringLiteral("pedido_compra_lista.png"));
    EXPECT_EQ(zv::teste::titulosCortados(t->SGPesquisa), QStringList()); // the periods' headings too
    EXPECT_EQ(t->SGPesquisa->item(0, 7)->text(), QStringLiteral("160,00"));
    EXPECT_EQ(t->SGPesquisa->item(0, 11)->text(), QStringLiteral("40"));
    EXPECT_EQ(t->SGPesquisa->item(0, 12)->text(), QStringLiteral("30"));
    t->SGPesquisaDblClick();
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtQtd->text(), QStringLiteral("30,00"));

    // Another kind of search clears the list and the periods' dates from the headings.
    EXPECT_NE(t->SGPesquisa->horizontalHeaderItem(7)->text(), QStringLiteral("1° Intervalo"));
    Q_EMIT t->RGCombo->clicado(1);
    EXPECT_EQ(t->SGPesquisa->rowCount(), 0);
    QStringList periodos;
    for (int c = 7; c <= 10; ++c)
        periodos << t->SGPesquisa->horizontalHeaderItem(c)->text();
    EXPECT_EQ(periodos, (QStringList{QStringLiteral("1° Intervalo"), QStringLiteral("2° Intervalo"), QStringLiteral("3° Intervalo"),
                                     QStringLiteral("4° Intervalo")}));
}

// Choosing a list cell keeps its product for "Mostrar Vendas" and resets the product's figures;
// F11 then computes its row and shows that product's figures, its open service orders ("OS") and
// the monthly mode's second month (February: 12).
TEST_F(TelaPedidoCompra, CelulaEscolhidaEMostrarVendasPreenchemOsRotulos)
{
    using zv::db::executa;
    zv::teste::insere(db(), QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("01")}, {QStringLiteral("dsFlag"), QStringLiteral("C")}});
    executa(db(), QStringLiteral("UPDATE Produto SET dsCodTributacao = '01', nrQtdReal = 5, nrQtdMinima = 10, nrQtdMaxima = 30"));
    executa(db(), QStringLiteral("UPDATE Produto SET vlPreco = 15, dsUnidade = 'UN', dsReferencia = 'B-7', cdPessoa = 40 WHERE cdProduto = 2"));
    executa(db(), QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES ('V2', 9, 'E', :d)"), {{"d", QDate(2026, 2, 10)}});
    executa(db(), QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) VALUES ('V2', 9, 'E', '1', 2, 12)"));
    executa(db(), QStringLiteral("INSERT INTO Orcamento (nrOrcamento, dsImpresso, nrObjeto) VALUES (70, 'N', 7)"));
    executa(db(), QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd) VALUES (70, 1, 2, 3)"));
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(0);
    t->PageControl->setCurrentIndex(1);
    t->CbxGrupo->setCurrentIndex(t->CbxGrupo->findText(QStringLiteral("(Todos)")));
    zv::teste::clicaComMouse(t->BtnAvista);
    ASSERT_EQ(t->SGPesquisa->rowCount(), 2);
    ASSERT_EQ(t->SGPesquisa->item(1, 2)->text(), QStringLiteral("BOLO"));

    // A click on BOLO's row, as the mouse does.
    t->SGPesquisa->setFocus(Qt::MouseFocusReason);
    const QPoint ponto = t->SGPesquisa->visualRect(t->SGPesquisa->model()->index(1, 2)).center();
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, ponto, t->SGPesquisa->viewport()->mapToGlobal(ponto), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t->SGPesquisa->viewport(), &e);
    }
    zv::teste::processa();
    EXPECT_EQ(t->SGPesquisa->currentRow(), 1);
    EXPECT_EQ(t->LblCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(t->LblProduto->text(), QStringLiteral("Venda: 0,00   Unidade:    Ref.:    Estoque: 0,00   A chegar: 0,00   Última compra: 0,00   "
                                                    "Mínimo: 0,00   Máximo: 0,00   Último fornecedor: ____"));
    EXPECT_EQ(t->LblOS->text(), QStringLiteral("OS: 0,00"));

    zv::teste::tecla(t->SGPesquisa, Qt::Key_F11);
    EXPECT_EQ(t->SGPesquisa->item(1, 8)->text(), QStringLiteral("12,00"));
    EXPECT_EQ(t->SGPesquisa->item(1, 20)->text(), QStringLiteral("3,00"));
    EXPECT_EQ(t->LblProduto->text(), QStringLiteral("BOLO   Venda: 15,00   Unidade: UN   Ref.: B-7   Estoque: 5,00   A chegar: 0,00   "
                                                    "Última compra: 10,00   Mínimo: 10,00   Máximo: 30,00   Último fornecedor: ALFA DISTRIBUIDORA"));
    EXPECT_EQ(t->LblOS->text(), QStringLiteral("OS: 3,00"));
    EXPECT_EQ(t->Lbl2meses->text(), QStringLiteral("12,00"));
    EXPECT_TRUE(t->LblCodigo->text().isEmpty());
    zv::teste::foto(t, QStringLiteral("pedido_compra_mostrar_vendas.png"));
}

// "*" in the number field in change mode opens the look-up; "F2 Lançamento" with "12" lists 12,
// 120 and 1234; Enter hands the number back and the order loads.
TEST_F(TelaPedidoCompra, ConsultaDePedidosDevolveONumero)
{
    const QDate hoje = zv::teste::momentoPadrao().date();
    for (int nr : {1234, 12, 112, 120})
        zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, dtEmissao) VALUES (:n, 40, 'N', :d)"),
                        {{"n", nr}, {"d", hoje}});
    TFrmConsultaPedCompra d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Consulta pedidos de compra"));
    EXPECT_EQ(d.DbGrid->rowCount(), 4); // "F3 Fornecedor", "Somentes Abertos", last 30 days
    // "Lançamento" (F2) and "Fornecedor" (F3) are items of the dialog's pop-up menu.
    EXPECT_EQ(d.contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList menu;
    for (const QAction* a : d.actions())
        menu << a->text() + QLatin1Char('=') + a->shortcut().toString();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Lançamento=F2"), QStringLiteral("Fornecedor=F3")}));
    d.EdtPesquisa->setText(QStringLiteral("x"));
    d.actions().at(0)->trigger();
    EXPECT_EQ(d.RgPesquisa->ItemIndex(), 0);
    EXPECT_TRUE(d.EdtPesquisa->text().isEmpty());
    d.EdtPesquisa->setText(QStringLiteral("12"));
    QStringList lista;
    for (int r = 0; r < d.DbGrid->rowCount(); ++r)
        lista << d.DbGrid->item(r, 0)->text();
    EXPECT_EQ(lista, (QStringList{QStringLiteral("12"), QStringLiteral("120"), QStringLiteral("1234")}));
    zv::teste::foto(&d, QStringLiteral("consulta_pedido_compra.png"));
    zv::teste::tecla(d.EdtPesquisa, Qt::Key_Down);
    zv::teste::tecla(d.EdtPesquisa, Qt::Key_Return);
    EXPECT_EQ(d.escolhido(), std::optional<int>(120));
}

// "*" typed in the number field in change mode minimises the screen while the look-up is open; the
// chosen number comes back into the field, the order loads and the screen is restored. Escape
// leaves the field empty.
TEST_F(TelaPedidoCompra, AsteriscoNoNumeroAbreAConsultaComATelaMinimizada)
{
    zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, dtEmissao) VALUES (7, 40, 'N', :d)"),
                    {{"d", zv::teste::momentoPadrao().date()}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                         "VALUES (7, 1, 2, 4, 0, 10)"));
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->RgTipo->setItemIndex(1);
    t->RgTipoClick();
    for (const Qt::Key saida : {Qt::Key_Escape, Qt::Key_Return}) {
        bool minimizada = false;
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFrmConsultaPedCompra*>(QApplication::activeModalWidget());
            abriu = d != nullptr;
            minimizada = t->janelaMdi() && t->janelaMdi()->isMinimized();
            if (d)
                zv::teste::tecla(d->EdtPesquisa, saida);
        });
        t->EdtLancto->setFocus();
        zv::teste::tecla(t->EdtLancto, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        EXPECT_TRUE(abriu);
        EXPECT_TRUE(minimizada);
        EXPECT_FALSE(t->janelaMdi()->isMinimized());
        if (saida == Qt::Key_Escape) {
            EXPECT_TRUE(t->EdtLancto->text().isEmpty());
            EXPECT_TRUE(t->itens().vazio());
        } else {
            EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000007"));
            ASSERT_EQ(t->itens().linhas().size(), 1);
            EXPECT_EQ(t->itens().linhas()[0].dados.cdProduto, 2);
        }
    }
}

// "Consulta P&edido de Compra..." (tag 38) lists the items to arrive and prints the list; two
// suppliers of one name keep their own codes.
TEST_F(TelaPedidoCompra, ConsultaDeItensPeloMenu)
{
    const QDate hoje = zv::teste::momentoPadrao().date();
    zv::db::executa(db(), QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (41, 'ZETA', 'F', 'S'), (42, 'ZETA', 'F', 'S')"));
    zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, dtEmissao) VALUES (9, 40, 'N', :d)"),
                    {{"d", hoje}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                         "VALUES (9, 1, 1, 10, 4, 2.5), (9, 2, 2, 3, 3, 1)"));
    permite(38, QStringLiteral("V"));
    p->show();
    QAction* a = item(QStringLiteral("MiConPedido"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    zv::teste::processa(20);
    auto* t = qobject_cast<TFrmItensPedidosCompra*>(TelaAberta(QStringLiteral("MiConPedido")));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Consultas de Pedidos de Compra"));
    EXPECT_EQ(t->CbxFornecedor->currentText(), QStringLiteral("<<TODOS>>"));
    ASSERT_EQ(t->DbGrid->rowCount(), 1);
    EXPECT_EQ(t->DbGrid->item(0, 6)->text(), QStringLiteral("6,00"));
    zv::teste::foto(t, QStringLiteral("itens_pedido_compra.png"));
    EXPECT_EQ(t->linhaFiltros(), QStringLiteral("Pedidos que possuem produtos a chegar"));
    const auto m = zv::teste::previa([&] { t->BtnImprimirClick(); }, QStringLiteral("itens_pedido_compra_rel.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->textos().contains(QStringLiteral("AGUA")));
    EXPECT_FALSE(m->textos().contains(QStringLiteral("BOLO")));
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList());

    // A long name and amounts in the millions still read whole, each heading apart.
    const QString nome = QStringLiteral("DESINFETANTE CONCENTRADO LAVANDA EMB 5LT");
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n WHERE cdProduto = 1"), {{"n", nome}});
    zv::db::executa(db(), QStringLiteral("UPDATE ItePedComp SET nrQtd = 2345678, nrQtdChegada = 1234567, vlUnitario = 1234567.89 "
                                         "WHERE cdIteLcto = 1"));
    const auto longo = zv::teste::previa([&] { t->BtnImprimirClick(); }, QStringLiteral("itens_pedido_compra_longo.png"));
    ASSERT_NE(longo, nullptr);
    zv::teste::fotoPagina(*longo, 0, QStringLiteral("itens_pedido_compra_longo_pagina.png"));
    EXPECT_TRUE(longo->textos().contains(nome));
    EXPECT_TRUE(longo->textos().contains(QStringLiteral("1.234.567,89")));
    EXPECT_EQ(zv::teste::textosSobrepostos(*longo), QStringList());

    TListaCodigos* fornecedores = TListaCodigos::de(t->CbxFornecedor);
    ASSERT_NE(fornecedores, nullptr);
    for (int cd : {41, 42}) {
        ASSERT_TRUE(fornecedores->escolhe(cd));
        t->FornecedorChange();
        EXPECT_EQ(t->EdtCdFornecedor->text(), QString::number(cd));
        EXPECT_TRUE(t->linhaFiltros().endsWith(QStringLiteral(" do fornecedor: %1 - ZETA").arg(cd)));
    }
    // Another supplier's code typed and left by Tab, then printed: his name heads his own rows.
    QApplication::setActiveWindow(t->window());
    zv::db::executa(db(), QStringLiteral("UPDATE PedidoCompra SET cdPessoa_1 = 41 WHERE nrLancto = 9"));
    ASSERT_TRUE(fornecedores->escolhe(42));
    t->FornecedorChange();
    EXPECT_EQ(t->DbGrid->rowCount(), 0);
    t->EdtCdFornecedor->setFocus();
    t->EdtCdFornecedor->selectAll();
    zv::teste::digita(t->EdtCdFornecedor, QStringLiteral("41"));
    zv::teste::tecla(t->EdtCdFornecedor, Qt::Key_Tab);
    EXPECT_EQ(fornecedores->codigo(), 41);
    EXPECT_TRUE(t->linhaFiltros().endsWith(QStringLiteral(" do fornecedor: 41 - ZETA")));
    EXPECT_EQ(t->DbGrid->rowCount(), 1);
    // A code of nobody left by Tab: refused, no supplier kept under it.
    t->EdtCdFornecedor->setFocus();
    t->EdtCdFornecedor->selectAll();
    zv::teste::digita(t->EdtCdFornecedor, QStringLiteral("77"));
    mensagens().limpa();
    zv::teste::tecla(t->EdtCdFornecedor, Qt::Key_Tab);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Fornecedor não encontrado")});
    EXPECT_TRUE(fornecedores->todos());
    EXPECT_TRUE(t->EdtCdFornecedor->text().isEmpty());
    zv::db::executa(db(), QStringLiteral("UPDATE PedidoCompra SET cdPessoa_1 = 40 WHERE nrLancto = 9"));

    // The code 0 stands for "<<TODOS>>": every supplier's items are listed again.
    t->EdtCdFornecedor->setFocus();
    t->EdtCdFornecedor->selectAll();
    zv::teste::digita(t->EdtCdFornecedor, QStringLiteral("0"));
    zv::teste::tecla(t->EdtCdFornecedor, Qt::Key_Enter);
    EXPECT_EQ(t->CbxFornecedor->currentText(), QStringLiteral("<<TODOS>>"));
    EXPECT_EQ(t->DbGrid->rowCount(), 1);
}

} // namespace

// The product look-up left without a pick: from the purchase order Esc empties the product's code
// and description and "Sair" its code; from the order items Esc empties the product code.
TEST_F(TelaPedidoCompra, ConsultaDeProdutosSemEscolha)
{
    const auto semEscolha = zv::teste::saiDaConsultaSemEscolha;
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->EdtCodigo->setText(QStringLiteral("1"));
    t->CbxDescricao->setEditText(QStringLiteral("ARROZ"));
    semEscolha(t, t, 7, true);
    EXPECT_EQ(t->EdtCodigo->text(), QString());
    EXPECT_EQ(t->CbxDescricao->currentText(), QString());
    t->EdtCodigo->setText(QStringLiteral("1"));
    semEscolha(t, t, 7, false);
    EXPECT_EQ(t->EdtCodigo->text(), QString());

    permite(38, QStringLiteral("V"));
    QAction* a = item(QStringLiteral("MiConPedido"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    zv::teste::processa(20);
    auto* itens = qobject_cast<TFrmItensPedidosCompra*>(TelaAberta(QStringLiteral("MiConPedido")));
    ASSERT_NE(itens, nullptr);
    itens->EdtCdProduto->setText(QStringLiteral("2"));
    semEscolha(itens, itens, 12, true);
    EXPECT_EQ(itens->EdtCdProduto->text(), QString());
}

// A name typed over the chosen supplier (no supplier of the list) forgets him and his data: the
// order is refused instead of being saved for the supplier chosen before.
TEST_F(TelaPedidoCompra, NomeDigitadoSobreOFornecedorEscolhidoNaoFicaNoPedido)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    permite(81, QStringLiteral("N"));
    t->CbxNome->setCurrentIndex(0);
    ASSERT_EQ(t->CbxCdNome->text(), QStringLiteral("40"));
    t->PageControl->setCurrentIndex(1);
    lanca(t, 1, QStringLiteral("3"));
    t->PageControl->setCurrentIndex(0);
    t->CbxNome->setFocus();
    t->CbxNome->lineEdit()->selectAll();
    zv::teste::digita(t->CbxNome, QStringLiteral("XPTO"));
    EXPECT_TRUE(t->CbxCdNome->text().isEmpty());
    EXPECT_TRUE(t->EdtFormaPGTO->text().isEmpty());
    mensagens().limpa();
    zv::teste::clica(zv::teste::acha<QPushButton>(t, QStringLiteral("BtnConfirmar")));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um fornecedor!")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PedidoCompra")), 0);
}

// After "&Cancelar", "Baixa Total" or "&Excluir" in change mode the number goes with the rest of the
// screen: leaving the emptied field loads nothing (it used to load the cancelled order again, or to
// say the deleted one was not found).
TEST_F(TelaPedidoCompra, LimparEmAlterarEsvaziaONumero)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    const struct {
        const char* caso;
        QPushButton* botao;
        std::initializer_list<bool> respostas;
    } casos[] = {{"cancelar", t->BtnCancelar, {true}}, {"baixa total", t->BtnCheque, {true}}, {"excluir", t->BtnAprazo, {true, true}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        carregaPedido5(t);
        mensagens().responde(c.respostas);
        zv::teste::clicaComMouse(c.botao);
        EXPECT_TRUE(t->EdtLancto->text().isEmpty()) << t->EdtLancto->text().toStdString();
        mensagens().limpa();
        t->EdtLancto->setFocus();
        zv::teste::clicaComMouse(t->EdtOperador);
        EXPECT_TRUE(t->itens().vazio());
        EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    }
}

// Another station's step while "Deseja dar baixa neste pedido de compra?" is open: an order deleted
// meanwhile is said to be gone, one settled in full meanwhile "Pedido já entregue."; neither is told
// as a success nor writes a second event (it used to say "Baixa realizada com sucesso!").
TEST_F(TelaPedidoCompra, BaixaTotalDePedidoMudadoPorOutraEstacao)
{
    struct Gravador : zv::teste::GravadorMensagens {
        std::function<void()> aoPerguntar;
        bool pergunta(const QString& texto, const QString& titulo = {}) override
        {
            if (aoPerguntar)
                std::exchange(aoPerguntar, nullptr)();
            return GravadorMensagens::pergunta(texto, titulo);
        }
    };
    auto proprio = std::make_unique<Gravador>();
    Gravador& g = *proprio;
    struct Volta {
        std::unique_ptr<zv::Mensagens> anterior;
        ~Volta() { zv::Mensagens::troca(std::move(anterior)); }
    } volta{zv::Mensagens::troca(std::move(proprio))};
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    const struct {
        const char* caso;
        std::function<void()> outraEstacao;
        QString aviso;
        int eventos; // "Baixa no pedido de compra." rows after it
    } casos[] = {
        {"excluido",
         [&] {
             zv::db::executa(db(), QStringLiteral("DELETE FROM ItePedComp WHERE nrLancto = 5"));
             zv::db::executa(db(), QStringLiteral("DELETE FROM PedidoCompra WHERE nrLancto = 5"));
         },
         zv::db::mensagemCopiaExcluida(QStringLiteral("o pedido de compra 5")), 0},
        {"baixado", [&] { TDAOPedidoCompra::baixaTotal(db(), 5, 9); }, QStringLiteral("Pedido já entregue."), 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        carregaPedido5(t);
        zv::db::executa(db(), QStringLiteral("DELETE FROM LogEventos"));
        g.limpa();
        g.aoPerguntar = c.outraEstacao;
        zv::teste::clicaComMouse(t->BtnCheque);
        EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("Deseja dar baixa neste pedido de compra?"), c.aviso}));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Baixa no pedido de compra.'")), c.eventos);
    }
}

// Two products of one name in the description list: the second, chosen, is the one entered (the
// first of the name used to be taken).
TEST_F(TelaPedidoCompra, DescricaoDeMesmoNomeEntraAEscolhida)
{
    zv::teste::insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 3}, {QStringLiteral("nmProduto"), QStringLiteral("BOLO")},
                                                        {QStringLiteral("dsAtivo"), QStringLiteral("S")}, {QStringLiteral("vlCompra"), 7.0}});
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsTIPO_ITEM = '00'"));
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(0);
    t->PageControl->setCurrentIndex(1);
    int segundo = -1;
    for (int i = 0; i < t->CbxDescricao->count(); ++i)
        if (t->CbxDescricao->itemData(i).toInt() == 3)
            segundo = i;
    ASSERT_GE(segundo, 0);
    ASSERT_EQ(t->CbxDescricao->itemText(segundo - 1), QStringLiteral("BOLO"));
    // Chosen with the keys: the list opened, Down to the second "BOLO", Enter.
    t->CbxDescricao->setFocus();
    t->CbxDescricao->showPopup();
    t->CbxDescricao->view()->setCurrentIndex(t->CbxDescricao->model()->index(segundo, 0));
    zv::teste::tecla(t->CbxDescricao->view(), Qt::Key_Return);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("7,00"));
}

// Leaving the item's rates re-formats them with two decimals; a price typed for the next item is not
// compared with the prices of the product just entered (it used to warn "Você está comprando mais
// caro..." against a product no longer shown); a quantity of three decimals keeps them (it used to
// be rounded to the store's two, and the item bought 12,38 for 12,375).
TEST_F(TelaPedidoCompra, CamposDoItemAoSair)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(0);
    t->PageControl->setCurrentIndex(1);
    for (QLineEdit* e : {t->EdtIpi, t->EdtIcms, t->EdtDesconto}) {
        SCOPED_TRACE(e->objectName().toStdString());
        zv::teste::digita(e, QStringLiteral("5"));
        zv::teste::clicaComMouse(t->EdtRefer);
        EXPECT_EQ(e->text(), QStringLiteral("5,00"));
    }
    lanca(t, 1, QStringLiteral("3")); // bought at 10,00 last time
    ASSERT_EQ(t->itens().linhas().size(), 1);
    mensagens().limpa();
    zv::teste::digita(t->EdtPreco, QStringLiteral("50"));
    zv::teste::clicaComMouse(t->EdtIpi);
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("50,00"));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    // A quantity with more decimals than the store shows keeps every one typed, and the item takes it.
    t->EdtCodigo->setText(QStringLiteral("2"));
    t->EdtCodigoExit();
    zv::teste::digita(t->EdtQtd, QStringLiteral("12,375"));
    zv::teste::clicaComMouse(t->EdtPreco);
    EXPECT_EQ(t->EdtQtd->text(), QStringLiteral("12,375"));
    t->EdtPreco->setText(QStringLiteral("10"));
    t->EdtReferExit();
    ASSERT_EQ(t->itens().linhas().size(), 2);
    EXPECT_DOUBLE_EQ(t->itens().linhas()[1].dados.nrQtd, 12.375);
}

// The boxes of figures take only what makes a number: a letter typed among the digits is dropped
// (the IPI "1O" for 10 used to be read as 0 on leaving and saved so, a price "2O" refused as none).
TEST_F(TelaPedidoCompra, CamposDeNumeroSoAceitamNumeros)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    carregaPedido5(t);
    t->PageControl->setCurrentIndex(1);
    zv::teste::clica(t->BtnCartao); // "Baixa Parcial" opens the item and the quantity arrived
    ASSERT_TRUE(t->EdtItem->isEnabled());
    for (QLineEdit* e : {t->EdtQtd, t->EdtPreco, t->EdtIpi, t->EdtIcms, t->EdtDesconto, t->EdtItem, t->EdtQtdChegada, t->EdtDesc}) {
        SCOPED_TRACE(e->objectName().toStdString());
        t->PageControl->setCurrentIndex(e == t->EdtDesc ? 0 : 1);
        e->clear();
        zv::teste::digita(e, QStringLiteral("1O"));
        EXPECT_EQ(e->text(), QStringLiteral("1"));
    }
}

// Book orders: leaving the item grid of a stored order shrinks each item to what arrived, an item of
// which nothing arrived to nothing, and the order so shrunk is saved settled (leaving the grid used
// to change nothing).
TEST_F(TelaPedidoCompra, LivrosSairDaGradeReduzAoQueChegou)
{
    zv::configuracao::gravaColunas(db(), {qMakePair(QStringLiteral("dsPedidoLivros"), QVariant(QStringLiteral("S")))});
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->modoLivros());
    zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag, ds_Frete, dtEmissao) "
                                         "VALUES (5, 40, 'N', 'CIF', :d)"),
                    {{"d", QDate(2026, 3, 10)}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                         "VALUES (5, 1, 1, 10, 0, 10), (5, 2, 2, 3, 0, 10)"));
    t->RgTipo->setItemIndex(1);
    t->RgTipoClick();
    t->EdtLancto->setText(QStringLiteral("5"));
    t->EdtLanctoExit();
    ASSERT_EQ(t->itens().linhas().size(), 2);
    t->PageControl->setCurrentIndex(1);
    ASSERT_EQ(t->RGCombo->ItemIndex(), 4);
    // AGUA: 4 of 10 arrived, typed over the cell (a key opens its editor; F2 is "Fórmula").
    t->SgDados->setCurrentCell(0, 5);
    zv::teste::digita(t->SgDados, QStringLiteral("4"));
    zv::teste::clicaComMouse(t->EdtCodigo);
    EXPECT_EQ(t->itens().linhas()[0].dados.nrQtd, 4);
    EXPECT_EQ(t->itens().linhas()[1].dados.nrQtd, 0);
    mensagens().limpa();
    mensagens().responde({false}); // no print
    zv::teste::clicaComMouse(t->BtnConfirmar);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 5")).toString(), QStringLiteral("S"))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT SUM(nrQtd) FROM ItePedComp WHERE nrLancto = 5")), 4);
}

// "Pesquisar por": the caption above the choice list says what it searches, and the list takes the
// focus (the caption used to be only a tool tip).
TEST_F(TelaPedidoCompra, PesquisarPorMostraOQueAListaProcura)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(0);
    t->PageControl->setCurrentIndex(1);
    auto* rotulo = zv::teste::acha<QLabel>(t, QStringLiteral("LblPesquisa"));
    const char* esperados[] = {"Pesquisar por grupo", "Pesquisar por fabricante", "Pesquisar último fornecedor", "Pesquisar por descrição"};
    for (int k : {1, 2, 3, 0}) {
        zv::teste::clicaComMouse(zv::teste::acha<QRadioButton>(t, QStringLiteral("RGComboItem%1").arg(k)));
        EXPECT_EQ(rotulo->text(), QString::fromUtf8(esperados[k])) << k;
        EXPECT_TRUE(rotulo->isVisibleTo(t));
        EXPECT_TRUE(t->CbxGrupo->hasFocus()) << k;
    }
}

// The carriers offered are the active ones (an inactive one used to be offered); an order whose
// carrier or supplier is no longer active still shows them, and a change of the order keeps them.
TEST_F(TelaPedidoCompra, TransportadoraInativaSoNoPedidoQueATem)
{
    using zv::teste::insere;
    for (int c : {50, 51})
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), c},
                                                {QStringLiteral("nmPessoa"), c == 50 ? QStringLiteral("RAPIDO") : QStringLiteral("LENTO")},
                                                {QStringLiteral("Ser"), QStringLiteral("P")},
                                                {QStringLiteral("dsAtivo"), c == 50 ? QStringLiteral("S") : QStringLiteral("N")}});
    for (int c : {50, 51})
        insere(db(), QStringLiteral("Transportadora"), {{QStringLiteral("cdPessoa"), c}});
    insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 44}, {QStringLiteral("nmPessoa"), QStringLiteral("OMEGA")},
                                            {QStringLiteral("Ser"), QStringLiteral("F")}, {QStringLiteral("dsAtivo"), QStringLiteral("N")}});
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    QStringList transportadoras;
    for (int i = 0; i < t->CbxTransp->count(); ++i)
        transportadoras << t->CbxTransp->itemText(i);
    EXPECT_EQ(transportadoras, QStringList{QStringLiteral("RAPIDO | 50")});

    zv::db::executa(db(), QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, cdTransp, dsFlag, ds_Frete, dtEmissao) "
                                         "VALUES (5, 44, 51, 'N', 'FOB', :d)"),
                    {{"d", QDate(2026, 3, 10)}});
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                                         "VALUES (5, 1, 1, 10, 0, 10)"));
    t->RgTipo->setItemIndex(1);
    t->RgTipoClick();
    t->EdtLancto->setText(QStringLiteral("5"));
    t->EdtLanctoExit();
    EXPECT_EQ(t->CbxNome->currentText(), QStringLiteral("OMEGA | 44"));
    EXPECT_EQ(t->CbxTransp->currentText(), QStringLiteral("LENTO | 51"));
    zv::teste::digita(t->EdtFormaPGTO, QStringLiteral("30 DIAS"));
    mensagens().responde({false}); // no print
    zv::teste::clicaComMouse(t->BtnConfirmar);
    EXPECT_EQ(conta(QStringLiteral("SELECT cdTransp FROM PedidoCompra WHERE nrLancto = 5")), 51);
    EXPECT_EQ(conta(QStringLiteral("SELECT cdPessoa_1 FROM PedidoCompra WHERE nrLancto = 5")), 44);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT dsFormaPgto FROM PedidoCompra WHERE nrLancto = 5")).toString(),
              QStringLiteral("30 DIAS"));
    // Cleared after the save, the lists offer the active ones again.
    EXPECT_EQ(t->CbxTransp->count(), 1);
    EXPECT_EQ(t->CbxNome->findText(QStringLiteral("OMEGA | 44")), -1);
}

// A discount "1,2,3" is refused naming "Desconto %" and the order is not saved, whether Alt+F or a
// click on "Con&firmar" comes after it, once or twice: the stored discount stays as it was (it used
// to be stored as 0,00 with the order saved).
TEST_F(TelaPedidoCompra, DescontoMalformadoNaoSalvaOPedido)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    carregaPedido5(t);
    zv::db::executa(db(), QStringLiteral("UPDATE PedidoCompra SET nrDesconto = 5 WHERE nrLancto = 5"));
    t->EdtLanctoExit();
    const std::function<void()> maneiras[] = {
        [] { zv::teste::tecla(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier); },
        [t] { zv::teste::clicaComMouse(t->BtnConfirmar); },
        [t] { zv::teste::clicaComMouse(t->BtnConfirmar); zv::teste::processa(); zv::teste::clicaComMouse(t->BtnConfirmar); },
        [t] { zv::teste::clica(t->BtnConfirmar); },
    };
    int n = 0;
    for (const auto& confirma : maneiras) {
        SCOPED_TRACE(n++);
        t->PageControl->setCurrentIndex(0);
        zv::teste::processa();
        t->EdtDesc->setFocus();
        t->EdtDesc->selectAll();
        zv::teste::digita(t->EdtDesc, QStringLiteral("1"));
        t->EdtDesc->setText(QStringLiteral("1,2,3"));
        mensagens().limpa();
        mensagens().responde({false, false, false});
        confirma();
        zv::teste::processa();
        ASSERT_FALSE(mensagens().textos().isEmpty());
        EXPECT_TRUE(mensagens().textos().first().contains(QStringLiteral("\"Desconto %\"")))
            << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(mensagens().textos().join(QLatin1Char('|')).contains(QStringLiteral("imprimir")));
        EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT nrDesconto FROM PedidoCompra WHERE nrLancto = 5")).toDouble(), 5.0);
    }
}

// The quantity cells of the item grid take numbers: "1O" typed in "Qtd_Cheg" keeps the 1 typed
// (never 0), and a text its editor refuses ("1,2,3") is never written, so the arrival stays.
TEST_F(TelaPedidoCompra, QuantidadeDaGradeSoNumero)
{
    TFrmPedCompra* t = abre();
    ASSERT_NE(t, nullptr);
    carregaPedido5(t);
    t->PageControl->setCurrentIndex(1);
    zv::teste::processa();
    t->SgDados->setFocus();
    t->SgDados->setCurrentCell(0, 5 /* Qtd_Cheg */);
    zv::teste::digita(t->SgDados, QStringLiteral("1O"));
    zv::teste::tecla(QApplication::focusWidget(), Qt::Key_Return);
    zv::teste::processa();
    EXPECT_EQ(t->itens().linhas()[0].dados.nrQtdChegada, 1);

    mensagens().limpa();
    t->SgDados->setFocus();
    t->SgDados->setCurrentCell(0, 5 /* Qtd_Cheg */);
    zv::teste::digita(t->SgDados, QStringLiteral("2"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("1,2,3"));
    zv::teste::tecla(editor, Qt::Key_Return);
    zv::teste::processa();
    EXPECT_FALSE(mensagens().textos().isEmpty());
    EXPECT_EQ(t->itens().linhas()[0].dados.nrQtdChegada, 1);
}
