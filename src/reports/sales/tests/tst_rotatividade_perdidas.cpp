// The lost-sales query: the seller filter, the deletion of one row with its right, the print; the
// lost-sales report: stock colours, entries, prices, filters and seller groups.
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TestePrincipal.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "reports/sales/rotatividade/FrmConsVendasPerd.h"
#include "reports/sales/rotatividade/FrmVendasPerdidas.h"
#include "reports/sales/rotatividade/RegistroRotatividade.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using zv::teste::insere;

class VendasPerdidasTela : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        zv::relvendas::registraTelasRotatividade();
        p->show();
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
        for (const auto& [cd, nome] : {std::pair{10, "ANA"}, std::pair{11, "BRUNO"}}) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                                    {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
            insere(db(), QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), cd}});
        }
        insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nmProduto"), QStringLiteral("AGUA")}});
        for (const auto& [vendedor, qtd] : {std::pair{10, 3.0}, std::pair{11, 2.0}, std::pair{10, 1.0}})
            insere(db(), QStringLiteral("VendasPerdidas"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("cdPessoa"), vendedor},
                                                            {QStringLiteral("nrQtd"), qtd}, {QStringLiteral("data"), QDate(2024, 3, 31)}});
    }
    TFrmVendasPerd* abre(const QString& modos)
    {
        permite(516, modos);
        item(QStringLiteral("MiVendasPerd"))->trigger();
        zv::teste::processa();
        return qobject_cast<TFrmVendasPerd*>(TelaAberta(QStringLiteral("MiVendasPerd")));
    }
    static QStringList quantidades(TFrmVendasPerd* t)
    {
        QStringList r;
        for (int i = 0; i < t->DBGrid2->rowCount(); ++i)
            r << t->DBGrid2->item(i, 4)->text();
        return r;
    }
    int restantes() { return zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM VendasPerdidas")).toInt(); }
};

// Deleting, under the menu's right alone: exactly the current row goes; a row already gone is a failure.
TEST_F(VendasPerdidasTela, ExclusaoComDireitoDeUmaLinha)
{
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(quantidades(t), (QStringList{"3,00", "2,00", "1,00"}));
    t->DBGrid2->setCurrentCell(1, 0);
    t->BtnMdExcluirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Item excluido com sucesso!"));
    EXPECT_EQ(quantidades(t), (QStringList{"3,00", "1,00"}));

    zv::db::executa(db(), QStringLiteral("DELETE FROM VendasPerdidas WHERE nrQtd = 1"));
    t->DBGrid2->setCurrentCell(1, 0);
    t->BtnMdExcluirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não pode excluir este Produto!"));
    EXPECT_EQ(restantes(), 1);
}

// A seller's name typed, then "Excluir": the click settles the box and lists his rows again, none of
// them chosen yet; nothing is deleted until the user picks the row.
TEST_F(VendasPerdidasTela, ExcluirSemLinhaEscolhidaNaoApagaAPrimeira)
{
    auto* t = abre(QStringLiteral("VE"));
    ASSERT_NE(t, nullptr);
    zv::teste::digitaSobre(t->CbxVendedor, QStringLiteral("ANA"));
    mensagens().responde({true});
    zv::teste::clicaComMouse(t->BtnMdExcluir);
    EXPECT_EQ(restantes(), 3);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um produto na lista.")});
    EXPECT_EQ(quantidades(t), (QStringList{"3,00", "1,00"}));
    t->DBGrid2->setCurrentCell(1, 0);
    mensagens().limpa();
    mensagens().responde({true});
    zv::teste::clicaComMouse(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Item excluido com sucesso!"));
    EXPECT_EQ(quantidades(t), (QStringList{"3,00"}));
}

// A chosen seller narrows the list and names the print; clearing the box lists every seller.
TEST_F(VendasPerdidasTela, VendedorFiltraEImprime)
{
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->CbxVendedor->setCurrentIndex(t->CbxVendedor->findText(QStringLiteral("ANA")));
    EXPECT_EQ(quantidades(t), (QStringList{"3,00", "1,00"}));
    const auto m = zv::teste::previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("vendas_perdidas_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlFuncionario")), QStringList{QStringLiteral("Funcionário: ANA")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCodigo")).size(), 2);
    zv::teste::foto(t, QStringLiteral("vendas_perdidas.png"));
    t->CbxVendedor->setEditText(QString());
    EXPECT_EQ(quantidades(t).size(), 3);
}

// A name of nobody typed over the chosen seller, then "Imprimir" or "Excluir": refused, so neither
// every seller's list prints under the typed name nor a row is deleted (the print used to list
// every seller while the box named someone).
TEST_F(VendasPerdidasTela, NomeDigitadoSobreOVendedorERecusado)
{
    auto* t = abre(QStringLiteral("VE"));
    ASSERT_NE(t, nullptr);
    for (const char* botao : {"BtnMdImprimir", "BtnMdExcluir"}) {
        SCOPED_TRACE(botao);
        mensagens().limpa();
        t->CbxVendedor->setCurrentIndex(t->CbxVendedor->findText(QStringLiteral("ANA")));
        zv::teste::digitaSobre(t->CbxVendedor, QStringLiteral("CARLOS"));
        const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(zv::teste::acha<QPushButton>(t, QString::fromLatin1(botao))); }, {});
        EXPECT_EQ(m, nullptr);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Vendedor não encontrado!")});
        EXPECT_EQ(restantes(), 3);
    }
}

// Another seller's code typed over the chosen one, then "Excluir" without leaving the box: the code
// box's exit chooses that seller first, so the list, the print's heading and the deletion are all
// his (the list used to be his while the heading named the seller chosen, and "Excluir" deleted his
// rows under her name), the row deleted once he picks it; a code of nobody is refused and nothing is
// deleted.
TEST_F(VendasPerdidasTela, CodigoDigitadoSobreOVendedorEscolhido)
{
    auto* t = abre(QStringLiteral("VE"));
    ASSERT_NE(t, nullptr);
    t->CbxVendedor->setCurrentIndex(t->CbxVendedor->findText(QStringLiteral("ANA")));
    EXPECT_EQ(quantidades(t), (QStringList{"3,00", "1,00"}));
    t->EdtCodigo->setFocus();
    t->EdtCodigo->selectAll();
    zv::teste::digita(t->EdtCodigo, QStringLiteral("11"));
    EXPECT_TRUE(t->CbxVendedor->currentText().isEmpty()) << "the code typed undoes the name chosen";
    zv::teste::clicaComMouse(t->BtnMdExcluir);
    // The list is his now, with no row chosen yet: nothing goes until the user picks the row.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um produto na lista."));
    EXPECT_EQ(t->CbxVendedor->currentText(), QStringLiteral("BRUNO"));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM VendasPerdidas WHERE cdPessoa = 11")).toInt(), 1);
    t->DBGrid2->setCurrentCell(0, 0);
    zv::teste::clicaComMouse(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Item excluido com sucesso!"));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM VendasPerdidas WHERE cdPessoa = 10")).toInt(), 2);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM VendasPerdidas WHERE cdPessoa = 11")).toInt(), 0);

    t->CbxVendedor->setCurrentIndex(t->CbxVendedor->findText(QStringLiteral("ANA")));
    t->EdtCodigo->setFocus();
    t->EdtCodigo->selectAll();
    zv::teste::digita(t->EdtCodigo, QStringLiteral("11"));
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BtnMdImprimir); }, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlFuncionario")), QStringList{QStringLiteral("Funcionário: BRUNO")});
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRDBCodigo")).isEmpty());

    mensagens().limpa();
    // Back on the screen the preview's window covered.
    t->window()->activateWindow();
    zv::teste::processa();
    t->CbxVendedor->setCurrentIndex(t->CbxVendedor->findText(QStringLiteral("ANA")));
    t->EdtCodigo->setFocus();
    t->EdtCodigo->selectAll();
    zv::teste::digita(t->EdtCodigo, QStringLiteral("99"));
    zv::teste::clicaComMouse(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Vendedor não encontrado!")});
    EXPECT_EQ(restantes(), 2);
    EXPECT_TRUE(t->EdtCodigo->text().isEmpty());
    EXPECT_EQ(quantidades(t).size(), 2) << "every seller's, as the empty name says";
    zv::teste::foto(t, QStringLiteral("vendas_perdidas_codigo.png"));
}

// The report: a lost sale prints red when the stock now covers the quantity asked; the entries
// are the period's live receipts and returns; prices, filters, stock limits and seller groups.
TEST_F(VendasPerdidasTela, RelatorioCoresEntradasEFiltros)
{
    insere(db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), 1}, {QStringLiteral("nmGrupo"), QStringLiteral("BEBIDAS")}});
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nrQtdReal = 3, nrQtdMaxima = 2, vlPreco = 10, vlAtacado = 8, cdGrupo = 1, "
                                         "dsReferencia = 'R1' WHERE cdProduto = 1"));
    printf("L\n");
    insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 2}, {QStringLiteral("nmProduto"), QStringLiteral("BOLO")},
                                             {QStringLiteral("nrQtdReal"), 2.0}, {QStringLiteral("nrQtdMaxima"), 5.0},
                                             {QStringLiteral("vlPreco"), 5.0}, {QStringLiteral("vlAtacado"), 4.0}});
    insere(db(), QStringLiteral("VendasPerdidas"), {{QStringLiteral("cdProduto"), 2}, {QStringLiteral("cdPessoa"), 11},
                                                    {QStringLiteral("nrQtd"), 3.0}, {QStringLiteral("data"), QDate(2024, 3, 10)},
                                                    {QStringLiteral("Justificativa"), QStringLiteral("SEM ESTOQUE")}});
    // Product 1 received 4 in the period; a cancelled item, a sale and a receipt after the period do not count.
    const struct { const char* numero; const char* status; QDate dia; double qtd; const char* cancelado; } movimentos[] = {
        {"C1", "C", QDate(2024, 3, 5), 3, nullptr}, {"D1", "D", QDate(2024, 3, 6), 1, nullptr}, {"C2", "C", QDate(2024, 3, 7), 9, "S"},
        {"E1", "E", QDate(2024, 3, 8), 5, nullptr}, {"C3", "C", QDate(2024, 4, 1), 7, nullptr}};
    for (const auto& mv : movimentos) {
        insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(mv.numero)}, {QStringLiteral("cdPessoa"), 10},
                                                {QStringLiteral("dsStatus"), QString::fromLatin1(mv.status)}, {QStringLiteral("dtEmissao"), mv.dia},
                                                {QStringLiteral("Dt_Efefiva_E_S"), mv.dia}});
        insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(mv.numero)}, {QStringLiteral("cdPessoa"), 10},
                                                 {QStringLiteral("dsStatus"), QString::fromLatin1(mv.status)}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                                 {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), mv.qtd},
                                                 {QStringLiteral("dsCancelado"), mv.cancelado ? QVariant(QString::fromLatin1(mv.cancelado)) : QVariant()}});
    }
    p->show();
    auto* t = abreDoMenu<TVendasPerdidas>("MiVendasPerdias", 703, "0", "vendas_perdidas_relatorio");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->DtInicial->date(), QDate(2024, 3, 1));
    EXPECT_EQ(t->dtFinal->date(), QDate(2024, 3, 31));
    // The name box is out of use, in the tooltip background, until a kind of filter is chosen.
    const QColor janela = QApplication::palette().color(QPalette::Base);
    const QColor dica = QApplication::palette().color(QPalette::ToolTipBase);
    EXPECT_FALSE(t->CBCliente->isEnabled());
    EXPECT_EQ(t->CBCliente->palette().color(QPalette::Base), dica);

    auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("vendas_perdidas_relatorio_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->tamanho.width(), m->tamanho.height());
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Vendas perdidas de 01/03/2024 a 31/03/2024")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBNmproduto")), (QStringList{"AGUA", "AGUA", "AGUA", "BOLO"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBQTD")), (QStringList{"3,00", "2,00", "1,00", "3,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr13")), (QStringList{"10,00", "10,00", "10,00", "5,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel12")), (QStringList{"4,00", "4,00", "4,00", "0,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr7")), QStringList{QStringLiteral("75,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprListados")), QStringList{QStringLiteral("4,00")});
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRLabel6")).isEmpty()) << "seller groups print only when asked";
    QList<QColor> cores;
    for (const auto& pg : m->paginas)
        for (const auto& it : pg.itens)
            if (it.nome == QStringLiteral("QRDBQTD"))
                cores << it.cor;
    EXPECT_EQ(cores, (QList<QColor>{Qt::red, Qt::red, Qt::red, Qt::black})) << "stock 3 covers 3, 2 and 1; stock 2 does not cover 3";

    // Wholesale prices, grouped by seller, ordered by launch.
    t->RadioGroup1->setItemIndex(1);
    t->rgOrdenar->setItemIndex(3);
    t->CheckBox1->setChecked(true);
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel6")), (QStringList{"ANA", "BRUNO"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBQTD")), (QStringList{"3,00", "1,00", "2,00", "3,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr5")), (QStringList{"24,00", "8,00", "16,00", "12,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr7")), QStringList{QStringLiteral("60,00")});

    // A filter without a name asks for it; a group narrows the rows; the stock limit too.
    t->CheckBox1->setChecked(false);
    t->RDGTipo->setItemIndex(2);
    Q_EMIT t->RDGTipo->clicado(2);
    EXPECT_TRUE(t->CBCliente->isEnabled());
    EXPECT_EQ(t->CBCliente->palette().color(QPalette::Base), janela);
    t->BitBtn1Click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione o grupo / fornecedor / fabricante corretamente!"));
    t->RDGTipo->setItemIndex(1);
    Q_EMIT t->RDGTipo->clicado(1);
    t->CBCliente->setCurrentIndex(t->CBCliente->findText(QStringLiteral("BEBIDAS")));
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("1"));
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBNmproduto")), (QStringList{"AGUA", "AGUA", "AGUA"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrLabelFiltro")), QStringList{QStringLiteral("Filtros: Grupo BEBIDAS")});
    t->RDGTipo->setItemIndex(0);
    Q_EMIT t->RDGTipo->clicado(0);
    EXPECT_FALSE(t->CBCliente->isEnabled());
    EXPECT_EQ(t->CBCliente->palette().color(QPalette::Base), dica);
    t->CheckBox2->setChecked(true);
    t->CheckBox3->setChecked(true);
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRDBNmproduto")).isEmpty()) << "no minimum set: nothing at or below it";
    EXPECT_EQ(m->textosDe(QStringLiteral("QrLabelFiltro")), QStringList{QStringLiteral("Filtros:  Estoque < Máxima ** Estoque < Minima")});
    t->CheckBox3->setChecked(false);
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBNmproduto")), QStringList{QStringLiteral("BOLO")});
}

// The list's print holds the longest reference and name of a product, a large code and quantity
// whole (a 20-character reference used to be cut in its column).
TEST_F(VendasPerdidasTela, ImpressaoComOsMaioresValores)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n, dsReferencia = :r, cdProduto = 999999999"),
                    {{"n", QString(40, QLatin1Char('W'))}, {"r", QString(20, QLatin1Char('W'))}});
    zv::db::executa(db(), QStringLiteral("UPDATE VendasPerdidas SET cdProduto = 999999999, nrQtd = 99999999.999"));
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BtnMdImprimir); }, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBdsReferencia")).size(), 3);
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
}

// The landscape report holds a product's 20-character reference, its 40-character name and a long
// justification whole: the name and the reason wrap inside their columns, the line growing.
TEST_F(VendasPerdidasTela, RelatorioComOsTextosMaisLongos)
{
    const QString referencia(20, QLatin1Char('W'));
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    QStringList palavras;
    for (int i = 0; i < 12; ++i)
        palavras << QStringLiteral("CLIENTE%1 PEDIU").arg(i);
    const QString justificativa = palavras.join(QLatin1Char(' '));
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n, dsReferencia = :r"), {{"n", nome}, {"r", referencia}});
    zv::db::executa(db(), QStringLiteral("UPDATE VendasPerdidas SET Justificativa = :j"), {{"j", justificativa}});
    p->show();
    auto* t = abreDoMenu<TVendasPerdidas>("MiVendasPerdias", 703, "0", "vendas_perdidas_textos");
    ASSERT_NE(t, nullptr);
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, QStringLiteral("vendas_perdidas_textos_previa.png"));
    ASSERT_NE(m, nullptr);
    zv::teste::fotoPagina(*m, 0, QStringLiteral("vendas_perdidas_textos_pagina.png"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBdsReferencia")), QStringList(3, referencia));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBNmproduto")), QStringList(3, nome));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBJustificativa")), QStringList(3, justificativa));
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
    EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
}
