#include "aftersale/entregas/Entrega.h"
#include "aftersale/entregas/RelItensEntregues.h"
#include "aftersale/entregas/DAOEntrega.h"

#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TelasPosVenda.h"
#include "TesteCadastroMenu.h"

#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace zv::teste;

// Invoice 000050 of customer 300 sold 5 of product 1 today.
class EntregasTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        // The logged-in clerk: the operator of the rows the screen adds.
        EstadoLogin().cdUsuario = QStringLiteral("7");
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'CLIENTE UM', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade) VALUES (1, 'AGUA', 'UN')"));
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsModelo) VALUES ('000050', 300, 'E', :d, '55')"),
            {{"d", momentoPadrao().date()}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                           "VALUES ('000050', 300, 'E', '1', 1, 5)"));
    }
    // The clerk's rights on tag 251 become exactly `modos` (granted rows add up otherwise).
    void direitos(const QString& modos)
    {
        EstadoLogin().limpaPermissoes();
        m_linhas = 0;
        permite(251, modos);
    }
    QVariant entregue() { return um(QStringLiteral("SELECT SUM(NrQtd) FROM Item_Entrega WHERE DsLancamento = '000050'")); }
};

// A clerk holding the screen's right alone (251 "V", as the users' form stores it) delivers 2 of the
// 5 sold: adding rows asks no right of its own; "Entregar Tudo" is refused once the launch has rows;
// the delivered flag stays "N".
TEST_F(EntregasTela, EntregaDeDoisDeCincoPelaTela)
{
    p->show();
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GrdLancamentos->rowCount(), 1);
    t->escolheLancamento(0);
    EXPECT_EQ(t->PageControl1->currentIndex(), 1);
    t->EdtCodigo->setText(QStringLiteral("1"));
    t->EdtQtd->setText(QStringLiteral("6"));
    t->EdtQtdExit();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Quantidade informada maior que a quantidade a ser entregue."));
    t->EdtQtd->setText(QStringLiteral("2"));
    t->EdtQtdExit();
    ASSERT_EQ(t->StringGrid1->rowCount(), 1);
    foto(p, QStringLiteral("entrega.png"));
    // The save previews the note of its own row; another customer's launch of the number stays off.
    sql(QStringLiteral("INSERT INTO Item_Entrega (DsLancamento, CdPessoa, DsStatus, CdProduto, NrQtd, Descri_Produto, removido) "
                       "VALUES ('000050', 301, 'E', 9, 1, 'OUTRO CLIENTE', 'N')"));
    int novas = -1;
    const auto nota = previa([&] { novas = t->SalvaEntrega(true); }, QStringLiteral("romaneio.png"));
    EXPECT_EQ(novas, 1);
    ASSERT_NE(nota, nullptr);
    const QStringList textos = nota->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("AGUA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Cliente: CLIENTE UM")));
    EXPECT_FALSE(textos.contains(QStringLiteral("OUTRO CLIENTE")));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Lançamento salvo com sucesso."));
    EXPECT_DOUBLE_EQ(entregue().toDouble(), 3); // 2 of this customer, 1 of the other
    EXPECT_EQ(um(QStringLiteral("SELECT cdImpresso FROM Lancto WHERE dsLancamento = '000050'")).toString(), QStringLiteral("N"));
    EXPECT_EQ(t->StringGrid1->item(0, 5)->text(), QStringLiteral("Entregue"));

    t->EntregaTodos();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Somente permitido quando nenhum item do lançamento tenha sido entregue anteriormente."));
}

// The invoice chosen on the list and cancelled by another station before "Salvar": the save is
// refused naming the launch, no delivery row is written and no note printed.
TEST_F(EntregasTela, VendaCanceladaEmOutraEstacaoNaoRecebeEntrega)
{
    p->show();
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GrdLancamentos->rowCount(), 1);
    t->escolheLancamento(0);
    t->EdtCodigo->setText(QStringLiteral("1"));
    t->EdtQtd->setText(QStringLiteral("5"));
    t->EdtQtdExit();
    ASSERT_EQ(t->StringGrid1->rowCount(), 1);
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = '000050'"));
    int novas = -1;
    const auto nota = previa([&] { novas = t->SalvaEntrega(true); }, QStringLiteral("entrega_cancelada.png"));
    EXPECT_EQ(novas, -1);
    EXPECT_EQ(nota, nullptr);
    EXPECT_EQ(mensagens().ultimo(), ErroEntregaCancelada(QStringLiteral("000050")).mensagem());
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Lançamento salvo com sucesso.")));
    EXPECT_FALSE(entregue().isValid() && entregue().toDouble() > 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ENTREGA")).toInt(), 0);
}

// "Entregar Tudo" on a fresh launch with the screen's right alone fills one line per item with its
// whole sold quantity.
TEST_F(EntregasTela, EntregarTudoComODireitoDaTela)
{
    p->show();
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->escolheLancamento(0);
    mensagens().limpa();
    t->EntregaTodos();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    ASSERT_EQ(t->StringGrid1->rowCount(), 1);
    EXPECT_EQ(t->StringGrid1->item(0, 2)->text(), QStringLiteral("1"));
    EXPECT_TRUE(t->BtnSalvar->isEnabled());
}

// The launch list's filters: customer, sold product, delivery place and delivered state. Invoice
// 000050 (customer 300, product 1 at place 1, not delivered) and 000051 (customer 301, product 2
// at place 2, delivered).
TEST_F(EntregasTela, FiltrosDaListaDeLancamentos)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (301, 'CLIENTE DOIS', 'C', 'S')"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade) VALUES (2, 'GAS', 'UN')"));
    sql(QStringLiteral("INSERT INTO LocalEntrega (id, descricao, dsAtivo) VALUES (1, 'DEPOSITO', 'S'), (2, 'CASA DO CLIENTE', 'S')"));
    sql(QStringLiteral("UPDATE IteLcto SET id_Entrega = '1' WHERE dsLancamento = '000050'"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsModelo, cdImpresso) "
                       "VALUES ('000051', 301, 'E', :d, '55', 'S')"),
        {{"d", momentoPadrao().date()}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, id_Entrega) "
                       "VALUES ('000051', 301, 'E', '1', 2, 1, '2'), ('000051', 301, 'E', '2', 2, 1, '2')"));
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);

    struct Caso {
        const char* estado; // "F" missing, "S" delivered, "T" all
        QString cliente, produto, local;
        QStringList esperados;
    };
    const QString todos = QStringLiteral("<< Todos >>");
    const QList<Caso> casos = {
        {"F", {}, {}, todos, {QStringLiteral("000050")}},
        {"S", {}, {}, todos, {QStringLiteral("000051")}},
        {"T", {}, {}, todos, {QStringLiteral("000050"), QStringLiteral("000051")}},
        {"T", QStringLiteral("CLIENTE DOIS | 301"), {}, todos, {QStringLiteral("000051")}},
        {"F", QStringLiteral("CLIENTE DOIS | 301"), {}, todos, {}},
        {"T", {}, QStringLiteral("2"), todos, {QStringLiteral("000051")}}, // two items of it: listed once
        {"T", {}, QStringLiteral("1"), todos, {QStringLiteral("000050")}},
        // A code no product can have finds nothing, never every launch.
        {"T", {}, QStringLiteral("0"), todos, {}},
        {"T", {}, QStringLiteral("99999999999"), todos, {}},
        {"T", {}, {}, QStringLiteral("CASA DO CLIENTE | 2 | S"), {QStringLiteral("000051")}},
        {"T", {}, {}, QStringLiteral("DEPOSITO | 1 | S"), {QStringLiteral("000050")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.cliente.toStdString() + " " + c.produto.toStdString() + " " +
                     c.local.toStdString());
        (*c.estado == 'F' ? t->RbFaltando : *c.estado == 'S' ? t->RbEntregues : t->RbTodos)->setChecked(true);
        t->CbxCliente->setCurrentIndex(c.cliente.isEmpty() ? 0 : t->CbxCliente->findText(c.cliente));
        ASSERT_EQ(t->CbxCliente->currentText(), c.cliente);
        t->cbxEntrega->setCurrentIndex(t->cbxEntrega->findText(c.local));
        ASSERT_EQ(t->cbxEntrega->currentText(), c.local);
        t->edtcdProduto->setText(c.produto);
        t->AtualizaLista();
        QStringList listados;
        for (int i = 0; i < t->GrdLancamentos->rowCount(); ++i)
            listados << t->GrdLancamentos->item(i, 0)->text();
        EXPECT_EQ(listados, c.esperados);
    }
}

// The typed quantity against the configured decimals and the product's unit, and the description
// list writing the product's code.
TEST_F(EntregasTela, CasasDecimaisEUnidadeInteira)
{
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1), "
                       "('KG', 'QUILO', 0, 2)"));
    sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'S' WHERE cdProduto = 1"));
    const int casasAntes = EstadoLogin().CasasQtd;
    struct Caso {
        int casas;
        QString unidade, digitado, mensagem;
        double gravado; // 0: no line added
        bool semUnidades = false; // the unit cannot be read
    };
    const QString decimais = QStringLiteral("O número de casas decimais é maior do que o permitido.");
    const QString unidade = QStringLiteral("O tipo de unidade do produto selecionado não é fracionada.");
    const QList<Caso> casos = {
        {2, QStringLiteral("KG"), QStringLiteral("1,255"), decimais, 0},
        {3, QStringLiteral("KG"), QStringLiteral("1,255"), {}, 1.255},
        {2, QStringLiteral("UN"), QStringLiteral("1,5"), unidade, 0},
        {2, QStringLiteral("KG"), QStringLiteral("1,5"), {}, 1.5},
        {2, QStringLiteral("UN"), QStringLiteral("2"), {}, 2},
        {2, QStringLiteral("UN"), QStringLiteral("2"), QStringLiteral("Não foi possivel adicionar o produto!"), 0, true},
        // A text that is not a quantity is refused naming the field, never taken as none.
        {2, QStringLiteral("KG"), QStringLiteral("250,,00"),
         QStringLiteral("\"250,,00\" não é um valor válido no campo \"Quantidade\". Digite o valor com vírgula antes dos "
                        "decimais, por exemplo 1.234,5."), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.unidade + QLatin1Char(' ') + c.digitado).toStdString());
        EstadoLogin().CasasQtd = c.casas;
        sql(QStringLiteral("UPDATE Produto SET dsUnidade = :u WHERE cdProduto = 1"), {{"u", c.unidade}});
        auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("VN"));
        ASSERT_NE(t, nullptr);
        t->escolheLancamento(0);
        const int agua = t->cbxDescricao->findText(QStringLiteral("AGUA"));
        ASSERT_GE(agua, 0);
        t->cbxDescricao->setCurrentIndex(agua);
        Q_EMIT t->cbxDescricao->activated(agua);
        EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("1"));
        mensagens().limpa();
        t->EdtQtd->setText(c.digitado);
        if (c.semUnidades)
            sql(QStringLiteral("ALTER TABLE Unidade RENAME TO UnidadeFora"));
        t->EdtQtdExit();
        if (c.semUnidades)
            sql(QStringLiteral("ALTER TABLE UnidadeFora RENAME TO Unidade"));
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        if (c.gravado > 0) {
            ASSERT_EQ(t->StringGrid1->rowCount(), 1);
            EXPECT_EQ(t->StringGrid1->item(0, 4)->text(), zv::formataNumero(c.gravado, c.casas, false));
        } else if (c.semUnidades) {
            EXPECT_EQ(t->StringGrid1->rowCount(), 0);
            EXPECT_EQ(t->focusWidget(), t->EdtCodigo);
        } else {
            EXPECT_EQ(t->StringGrid1->rowCount(), 0);
            EXPECT_TRUE(t->EdtQtd->text().isEmpty());
        }
        fecha(QStringLiteral("Midepsito"));
    }
    EstadoLogin().CasasQtd = casasAntes;
}

// Two quantity decimals configured and a sale of 12.345,678 kg: picking the product proposes the
// whole 12345,678 still to deliver, leaving the box adds it, "Salvar" stores it and the launch
// leaves "Faltando entregar" (delivered as shown, not at two decimals). A fourth decimal, which
// neither the configuration nor what is left to deliver has, is still refused.
TEST_F(EntregasTela, EntregaDeQuantidadeComMaisCasasQueAsConfiguradas)
{
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('KG', 'QUILO', 0, 1)"));
    sql(QStringLiteral("UPDATE Produto SET dsUnidade = 'KG', dsAtivo = 'S' WHERE cdProduto = 1"));
    sql(QStringLiteral("UPDATE IteLcto SET nrQtd = 12345.678 WHERE dsLancamento = '000050'"));
    const int casasAntes = EstadoLogin().CasasQtd;
    EstadoLogin().CasasQtd = 2;
    p->show();
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("VN"));
    ASSERT_NE(t, nullptr);
    t->escolheLancamento(0);
    EXPECT_EQ(t->GrdItens->item(0, 4)->text(), QStringLiteral("12345,678"));
    const auto escolheProduto = [&] {
        t->EdtCodigo->setFocus();
        t->EdtCodigo->selectAll();
        digita(t->EdtCodigo, QStringLiteral("1"));
        tecla(t->EdtCodigo, Qt::Key_Return);
    };
    escolheProduto();
    EXPECT_EQ(t->LblFalta->text(), QStringLiteral("12345,678"));
    t->EdtQtd->selectAll();
    digita(t->EdtQtd, QStringLiteral("0,1255"));
    tecla(t->EdtQtd, Qt::Key_Return);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O número de casas decimais é maior do que o permitido."));
    EXPECT_EQ(t->StringGrid1->rowCount(), 0);

    mensagens().limpa();
    escolheProduto();
    ASSERT_EQ(t->EdtQtd->text(), QStringLiteral("12345,678"));
    tecla(t->EdtQtd, Qt::Key_Return);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(';').toStdString();
    ASSERT_EQ(t->StringGrid1->rowCount(), 1);
    EXPECT_EQ(t->StringGrid1->item(0, 4)->text(), QStringLiteral("12345,678"));
    foto(p, QStringLiteral("entrega_tres_casas.png"));
    previa([&] { clica(t->BtnSalvar); }, QStringLiteral("romaneio_tres_casas.png"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Lançamento salvo com sucesso."));
    EXPECT_DOUBLE_EQ(entregue().toDouble(), 12345.678);
    EXPECT_EQ(um(QStringLiteral("SELECT cdImpresso FROM Lancto WHERE dsLancamento = '000050'")).toString(), QStringLiteral("S"));
    t->RbFaltando->setChecked(true);
    t->AtualizaLista();
    EXPECT_EQ(t->GrdLancamentos->rowCount(), 0);
    EstadoLogin().CasasQtd = casasAntes;
}

// The row actions: a new line marked "Removido" (tag 251 "A") is stored as removed and still
// settles its quantity; a stored delivered line cannot be marked; an unsaved line is deleted from
// the grid (tag 251 "E"); a stored line reversed by double click leaves the table, logs the
// reversal and no delivery entry, and the launch is flagged not delivered.
TEST_F(EntregasTela, RemovidoExclusaoEEstorno)
{
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1)"));
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("VN"));
    ASSERT_NE(t, nullptr);
    t->escolheLancamento(0);
    auto adiciona = [&](const char* qtd) {
        t->EdtCodigo->setText(QStringLiteral("1"));
        t->EdtQtd->setText(QString::fromLatin1(qtd));
        t->EdtQtdExit();
    };
    adiciona("2");
    ASSERT_EQ(t->StringGrid1->rowCount(), 1);
    t->StringGrid1->setCurrentCell(0, 5);
    EXPECT_TRUE(t->btExcluir->isEnabled());
    t->btExcluirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_TRUE(t->StringGrid1->item(0, 5)->text().isEmpty());
    permite(251, QStringLiteral("VNA"));
    t->btExcluirClick();
    EXPECT_EQ(t->StringGrid1->item(0, 5)->text(), QStringLiteral("Removido"));
    adiciona("4");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Quantidade informada maior que a quantidade a ser entregue."));
    adiciona("3");
    ASSERT_EQ(t->StringGrid1->rowCount(), 2);
    EXPECT_EQ(t->SalvaEntrega(false), 2);
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(NrQtd AS INTEGER) || removido FROM Item_Entrega ORDER BY NrQtd")),
              (QStringList{QStringLiteral("2S"), QStringLiteral("3N")}));
    EXPECT_EQ(um(QStringLiteral("SELECT cdImpresso FROM Lancto WHERE dsLancamento = '000050'")).toString(), QStringLiteral("S"));

    // Stored lines: the delivered one cannot be marked.
    const int entregue = t->StringGrid1->item(0, 5)->text() == QLatin1String("Entregue") ? 0 : 1;
    t->StringGrid1->setCurrentCell(entregue, 5);
    EXPECT_FALSE(t->btExcluir->isEnabled());

    // Reversal of the delivered line needs "E"; "No" keeps it.
    mensagens().responde({false});
    t->StringGrid1DblClick(entregue);
    EXPECT_EQ(t->StringGrid1->rowCount(), 2);
    mensagens().responde({true});
    t->StringGrid1DblClick(entregue);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Item_Entrega")).toInt(), 2);

    permite(251, QStringLiteral("VNAE"));
    const int eventosAntes = int(eventos().size());
    mensagens().responde({true});
    t->StringGrid1DblClick(entregue);
    EXPECT_EQ(mensagens().textos().mid(mensagens().textos().size() - 2),
              (QStringList{QStringLiteral("Deseja estornar esse item QUE JÁ ESTÁ ENTREGUE?"), QStringLiteral("Lançamento salvo com sucesso.")}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(NrQtd AS INTEGER) || removido FROM Item_Entrega")), QStringList{QStringLiteral("2S")});
    EXPECT_EQ(um(QStringLiteral("SELECT cdImpresso FROM Lancto WHERE dsLancamento = '000050'")).toString(), QStringLiteral("N"));
    const QStringList novos = eventos().mid(eventosAntes);
    EXPECT_EQ(novos.size(), 1);
    EXPECT_TRUE(novos.value(0).startsWith(QStringLiteral("Extorno de entrega de mercadoria.|000050|33|"))) << novos.join(';').toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT dsDocumento FROM LogEventos ORDER BY cdSequencial DESC LIMIT 1")).toString(), QStringLiteral("1"));
    ASSERT_EQ(t->StringGrid1->rowCount(), 1);

    // An unsaved line is taken out of the grid on "Yes" with "E" only.
    adiciona("1");
    ASSERT_EQ(t->StringGrid1->rowCount(), 2);
    direitos(QStringLiteral("VNA"));
    mensagens().responde({true});
    t->StringGrid1DblClick(1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(t->StringGrid1->rowCount(), 2);
    permite(251, QStringLiteral("VNAE"));
    mensagens().responde({false});
    t->StringGrid1DblClick(1);
    EXPECT_EQ(t->StringGrid1->rowCount(), 2);
    mensagens().responde({true});
    t->StringGrid1DblClick(1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Deseja excluir esta linha?"));
    EXPECT_EQ(t->StringGrid1->rowCount(), 1);
    foto(p, QStringLiteral("entrega_linhas.png"));
}

// A delivered row stored before the launch was opened; another workstation then records a delivery
// of the same launch. The clerk reverses the row by double click and answers Yes: the save is
// refused (the launch's deliveries are no longer the ones opened), nothing changes, and no
// "Extorno de entrega de mercadoria." event is written for a reversal that did not happen.
TEST_F(EntregasTela, EstornoRecusadoNaoRegistraEvento)
{
    sql(QStringLiteral("INSERT INTO Item_Entrega (DsLancamento, CdPessoa, DsStatus, Data, CdProduto, CdOperador, NrQtd, "
                       "Descri_Produto, removido) VALUES ('000050', 300, 'E', :d, 1, 7, 2, 'AGUA', 'N')"),
        {{"d", momentoPadrao()}});
    p->show();
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    t->escolheLancamento(0);
    processa();
    ASSERT_EQ(t->StringGrid1->rowCount(), 1);
    ASSERT_EQ(t->StringGrid1->item(0, 5)->text(), QStringLiteral("Entregue"));
    zv::db::executa(outraEstacao(),
                    QStringLiteral("INSERT INTO Item_Entrega (DsLancamento, CdPessoa, DsStatus, Data, CdProduto, CdOperador, NrQtd, "
                                   "Descri_Produto, removido) VALUES ('000050', 300, 'E', :d, 1, 8, 1, 'AGUA', 'N')"),
                    {{"d", momentoPadrao()}});
    mensagens().limpa();
    mensagens().responde({true});
    {
        // A double click follows the press of its first click on the same cell.
        const QModelIndex celula = t->StringGrid1->model()->index(0, 1);
        QWidget* v = t->StringGrid1->viewport();
        const QPoint ponto = t->StringGrid1->visualRect(celula).center();
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, ponto, v->mapToGlobal(ponto), Qt::LeftButton,
                          tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        }
        duploClique(t->StringGrid1, celula);
    }
    processa();
    EXPECT_EQ(mensagens().textos(),
              (QStringList{QStringLiteral("Deseja estornar esse item QUE JÁ ESTÁ ENTREGUE?"),
                           QStringLiteral("Outra estação alterou as entregas deste lançamento depois que ele foi aberto. Nada foi "
                                          "gravado: abra o lançamento novamente e confira as entregas.")}));
    EXPECT_TRUE(eventos().isEmpty()) << eventos().join(QLatin1Char(';')).toStdString();
    EXPECT_DOUBLE_EQ(entregue().toDouble(), 3);
}

// A changed delivery date is stored by "Salvar Data" (tag 251 "A") with its own event and no
// note; a date before the sale, after the run date or no date at all is refused and nothing is
// stored.
TEST_F(EntregasTela, AlteracaoDaDataDeEntrega)
{
    const QDate hoje = LogEventos::DataExecucao().date();
    const QDate venda = hoje.addDays(-5);
    sql(QStringLiteral("UPDATE Lancto SET dtEmissao = :d"), {{"d", venda}});
    sql(QStringLiteral("INSERT INTO Item_Entrega (DsLancamento, CdPessoa, DsStatus, Data, CdOperador, CdProduto, NrQtd, "
                       "Descri_Produto, removido) VALUES ('000050', 300, 'E', :d, 1, 1, 2, 'AGUA', 'N')"),
        {{"d", QDateTime(hoje, QTime())}});
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->DTInicial->setDate(venda);
    ASSERT_EQ(t->GrdLancamentos->rowCount(), 1);
    t->escolheLancamento(0);
    ASSERT_EQ(t->StringGrid1->rowCount(), 1);
    auto dataGravada = [&] {
        return zv::db::momentoDe(um(QStringLiteral("SELECT Data FROM Item_Entrega WHERE DsLancamento = '000050'"))).date();
    };
    auto digita = [&](const QDate& d, const QString& texto = {}) {
        t->StringGrid1->setCurrentCell(0, 0);
        t->StringGrid1->item(0, 0)->setText(texto.isEmpty() ? d.toString(QStringLiteral("dd/MM/yyyy")) : texto);
    };

    digita(venda.addDays(1));
    EXPECT_TRUE(t->BtSalvarData->isVisibleTo(t));
    t->BtSalvarDataClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(dataGravada(), hoje);

    permite(251, QStringLiteral("VA"));
    struct Caso {
        QDate data;
        QString texto, mensagem;
        QDate gravada;
    };
    const QList<Caso> casos = {
        {venda.addDays(-1), {}, QStringLiteral("A data de entrega tem que ser maior ou igual a data da venda."), hoje},
        {hoje.addDays(1), {}, QStringLiteral("A data de entrega não pode ser maior que hoje."), hoje},
        {{}, QStringLiteral("31/02/2026"), QStringLiteral("Data de entrega inválida."), hoje},
        {venda, {}, QStringLiteral("Lançamento salvo com sucesso."), venda},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.texto + c.data.toString()).toStdString());
        digita(c.data, c.texto);
        const int eventosAntes = int(eventos().size());
        t->BtSalvarDataClick();
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        EXPECT_EQ(dataGravada(), c.gravada);
        const QStringList novos = eventos().mid(eventosAntes);
        EXPECT_EQ(novos.size(), c.gravada == hoje ? 0 : 1);
        if (!novos.isEmpty()) {
            EXPECT_TRUE(novos.first().startsWith(QStringLiteral("Alteração na data da entrega de mercadoria.|000050|33|")));
        }
        if (c.gravada == hoje)
            t->BtnCancelarClick();
    }
    EXPECT_EQ(t->StringGrid1->item(0, 0)->text(), venda.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(t->StringGrid1->item(0, 5)->text(), QStringLiteral("Entregue"));
}

// The pre-sale's notes of the current launch: an order reads its own pre-sale; an invoice the
// pre-sale of the customer's order naming it, else the pre-sale naming the invoice itself; another
// customer's pre-sale of the same number never shows.
TEST_F(EntregasTela, NotasDaPreVenda)
{
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdCliente, dsLancamento_1) VALUES (50, 300, NULL), (51, 301, '000070'), "
                       "(52, 300, '000070'), (60, 300, NULL), (61, 300, '000080')"));
    sql(QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (50, 'PEDIDO 50'), (51, 'OUTRO CLIENTE'), "
                       "(52, 'PROPRIA DA NOTA'), (60, 'PEDIDO DA NOTA 80'), (61, 'PROPRIA DA NOTA 80')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsLancamento_1) VALUES "
                       "('000060', 300, 'F', :d, '000080'), ('000061', 301, 'F', :d, '000070')"),
        {{"d", momentoPadrao().date()}});
    struct Caso {
        const char* numero;
        int pessoa;
        bool pedido;
        QString notas;
    };
    const QList<Caso> casos = {
        {"000050", 300, true, QStringLiteral("PEDIDO 50")},
        {"000050", 301, true, {}},
        {"000080", 300, false, QStringLiteral("PEDIDO DA NOTA 80")},
        {"000070", 300, false, QStringLiteral("PROPRIA DA NOTA")},
        {"000099", 300, false, {}},
        {"", 300, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const TChaveDocumento chave{QString::fromLatin1(c.numero), c.pessoa, c.pedido ? QStringLiteral("F") : QStringLiteral("E")};
        EXPECT_EQ(zv::posvenda::TDAOEntrega::memoOrcamento(db(), chave, c.pedido), c.notas);
    }
}

// The list page: the navigation buttons make each launch current with its items and notes; its
// "Imprimir" (tag 251 "I") asks whether delivered lines are hidden and previews the report; the
// print page's "Com entregas" lists only launches with deliveries.
TEST_F(EntregasTela, NavegacaoEImpressoesDaLista)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade) VALUES (2, 'GAS', 'UN')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsModelo) VALUES ('000051', 300, 'E', :d, '55')"),
        {{"d", momentoPadrao().date()}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                       "VALUES ('000051', 300, 'E', '1', 2, 3)"));
    sql(QStringLiteral("INSERT INTO Item_Entrega (DsLancamento, CdPessoa, DsStatus, CdProduto, NrQtd, Descri_Produto, removido) "
                       "VALUES ('000051', 300, 'E', 2, 1, 'GAS', 'N')"));
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdCliente, dsLancamento_1) VALUES (7, 300, '000051')"));
    // Product 1 of 000050 goes out from two places.
    sql(QStringLiteral("INSERT INTO LocalEntrega (id, descricao, dsAtivo) VALUES (1, 'DEPOSITO', 'S'), (2, 'LOJA', 'S')"));
    sql(QStringLiteral("UPDATE IteLcto SET id_Entrega = '1' WHERE dsLancamento = '000050'"));
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, id_Entrega) "
                       "VALUES ('000050', 300, 'E', '2', 1, 1, '2')"));
    sql(QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (7, 'ENTREGAR A TARDE')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (400, 'VENDEDOR UM', 'F')"));
    sql(QStringLiteral("UPDATE Lancto SET cdComissao = 400, vlValor = 25.5, dsLancamento_1 = '000900' WHERE dsLancamento = '000051'"));
    p->show();
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GrdLancamentos->rowCount(), 2);
    EXPECT_EQ(t->lblListados->text(), QStringLiteral("Listados -> 2"));
    EXPECT_EQ(t->GrdLancamentos->item(1, 4)->text(), QStringLiteral("25,50"));
    EXPECT_EQ(t->GrdLancamentos->item(1, 5)->text(), QStringLiteral("VENDEDOR UM"));
    EXPECT_EQ(t->GrdLancamentos->item(1, 6)->text(), QStringLiteral("000900"));
    const auto itens = [&] { return t->GrdItens->rowCount() ? t->GrdItens->item(0, 1)->text() : QString(); };
    EXPECT_EQ(itens(), QStringLiteral("AGUA"));
    EXPECT_EQ(t->GrdItens->item(0, 7)->text(), QStringLiteral("DEPOSITO, LOJA"));
    EXPECT_TRUE(t->MemoObs->toPlainText().isEmpty());
    t->BtnUltimo->click();
    EXPECT_EQ(itens(), QStringLiteral("GAS"));
    EXPECT_EQ(t->MemoObs->toPlainText(), QStringLiteral("ENTREGAR A TARDE"));
    t->BtnAnterior->click();
    EXPECT_EQ(itens(), QStringLiteral("AGUA"));
    t->BtnProximo->click();
    EXPECT_EQ(t->GrdLancamentos->currentRow(), 1);
    foto(p, QStringLiteral("entrega_lista.png"));
    t->escolheLancamento(1);
    EXPECT_EQ(t->LblLancamento->text(), QStringLiteral("Lançamento: 000051"));
    EXPECT_EQ(t->LblCliente->text(), QStringLiteral("Cliente: 300 - CLIENTE UM"));
    EXPECT_EQ(t->LblVendedor->text(), QStringLiteral("Vendedor: VENDEDOR UM"));
    foto(p, QStringLiteral("entrega_dados.png"));
    t->PageControl1->setCurrentIndex(0);

    t->BitBtn1Click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    permite(251, QStringLiteral("I"));
    mensagens().responde({false});
    auto rel = previa([&] { t->BitBtn1Click(); }, QStringLiteral("entrega_itens.png"));
    ASSERT_NE(rel, nullptr);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja ocultar os itens já entregues?")));
    EXPECT_TRUE(rel->textos().contains(QStringLiteral("AGUA")));
    EXPECT_TRUE(rel->textos().contains(QStringLiteral("GAS")));
    EXPECT_TRUE(t->BitBtn1->isEnabled());

    // The print page's report leaves the screen usable: with it open, another option is chosen
    // and printed over the same screen.
    t->PageControl1->setCurrentIndex(2);
    t->RbComEntregas->setChecked(true);
    auto* com = previaSemBloquear([&] { t->BitBtn2Click(); }, QStringLiteral("entrega_itens_com.png"));
    ASSERT_NE(com, nullptr);
    EXPECT_FALSE(com->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(com->parentWidget(), t);
    EXPECT_TRUE(com->modelo().textos().contains(QStringLiteral("GAS")));
    EXPECT_FALSE(com->modelo().textos().contains(QStringLiteral("AGUA")));
    clica(t->RbSemEntregas);
    auto* sem = previaSemBloquear([&] { clica(t->BitBtn2); }, QStringLiteral("entrega_itens_sem.png"));
    ASSERT_NE(sem, nullptr);
    EXPECT_TRUE(com->isVisible());
    EXPECT_TRUE(sem->modelo().textos().contains(QStringLiteral("AGUA")));
    EXPECT_FALSE(sem->modelo().textos().contains(QStringLiteral("GAS")));
    foto(p, QStringLiteral("entrega_imprimir.png"));
    com->close();
    sem->close();
}

// Leaving the code field: a code or a barcode (longer than 9 characters) of a sold product shows
// its name and proposes what is left to deliver; anything else is refused and the fields cleared.
TEST_F(EntregasTela, EscolhaDoProdutoPeloCodigo)
{
    sql(QStringLiteral("UPDATE Produto SET cdFabricante = '7891234567890', dsAtivo = 'S' WHERE cdProduto = 1"));
    sql(QStringLiteral("INSERT INTO Item_Entrega (DsLancamento, CdPessoa, DsStatus, CdProduto, NrQtd, Descri_Produto, removido) "
                       "VALUES ('000050', 300, 'E', 1, 2, 'AGUA', 'S')"));
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->escolheLancamento(0);
    struct Caso {
        QString digitado, codigo, nome, proposta, mensagem;
    };
    const QString nenhum = QStringLiteral("Produto não encontrado!");
    const QList<Caso> casos = {
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("AGUA"), QStringLiteral("3,00"), {}}, // the removed 2 count
        {QStringLiteral("7891234567890"), QStringLiteral("1"), QStringLiteral("AGUA"), QStringLiteral("3,00"), {}},
        {QStringLiteral("2"), {}, {}, {}, nenhum},
        {QStringLiteral("78912345678"), {}, {}, {}, nenhum},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        mensagens().limpa();
        t->cbxDescricao->setCurrentIndex(-1);
        t->EdtCodigo->setText(c.digitado);
        t->EdtCodigoExit();
        EXPECT_EQ(t->EdtCodigo->text(), c.codigo);
        EXPECT_EQ(t->cbxDescricao->currentText(), c.nome);
        EXPECT_EQ(t->EdtQtd->text(), c.proposta);
        EXPECT_EQ(t->LblFalta->text(), c.proposta);
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
    }
}

// At three quantity decimals the note the customer signs prints 1,255 and 0,004 kg as they were
// delivered; the summary ("&Visualizar") shows them so too and counts 0,3 kg sold and delivered as
// 0,1 + 0,2 among the delivered products, not among those still to deliver.
TEST_F(EntregasTela, RomaneioEExtratoComTresCasas)
{
    const int casasAntes = EstadoLogin().CasasQtd;
    EstadoLogin().CasasQtd = 3;
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('KG', 'QUILO', 0, 2)"));
    sql(QStringLiteral("UPDATE Produto SET dsUnidade = 'KG', dsAtivo = 'S' WHERE cdProduto = 1"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade, dsAtivo) VALUES (2, 'FARINHA', 'KG', 'S')"));
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                       "VALUES ('000050', 300, 'E', '2', 2, 0.3)"));
    p->show();
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("VN"));
    ASSERT_NE(t, nullptr);
    t->escolheLancamento(0);
    for (const auto& [codigo, qtd] : {std::pair{"1", "1,255"}, {"1", "0,004"}, {"2", "0,1"}, {"2", "0,2"}}) {
        t->EdtCodigo->setText(QString::fromLatin1(codigo));
        t->EdtQtd->setText(QString::fromLatin1(qtd));
        t->EdtQtdExit();
    }
    ASSERT_EQ(t->StringGrid1->rowCount(), 4) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    const auto nota = previa([&] { t->SalvaEntrega(true); }, QStringLiteral("romaneio_tres_casas.png"));
    ASSERT_NE(nota, nullptr);
    for (const char* q : {"1,255", "0,004", "0,100", "0,200"})
        EXPECT_TRUE(nota->textos().contains(QString::fromLatin1(q))) << q << " " << nota->textos().join(QStringLiteral("|")).toStdString();

    // The summary, as the clerk reads it with each option of "Visualizar".
    QMap<QString, QStringList> vistos;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* ver = qobject_cast<TFrm_VerEntrega*>(QApplication::activeModalWidget());
        if (!ver)
            return;
        espera.stop();
        const auto linhas = [ver] {
            QStringList r;
            for (int i = 0; i < ver->DBGrid1->rowCount(); ++i)
                r << QStringLiteral("%1 %2/%3/%4").arg(ver->DBGrid1->item(i, 0)->text(), ver->DBGrid1->item(i, 2)->text(),
                                                       ver->DBGrid1->item(i, 3)->text(), ver->DBGrid1->item(i, 4)->text());
            return r;
        };
        vistos[QStringLiteral("Todos")] = linhas();
        clica(ver->RbEntregues);
        vistos[QStringLiteral("Entregues")] = linhas();
        clica(ver->RbFaltaEntregar);
        vistos[QStringLiteral("Falta")] = linhas();
        foto(ver, QStringLiteral("extrato_tres_casas.png"));
        clica(ver->BtnSair);
    });
    espera.start();
    clica(t->SpeedButton1);
    espera.stop();
    EXPECT_EQ(vistos.value(QStringLiteral("Todos")), (QStringList{QStringLiteral("2 0,300/0,300/0,000"), QStringLiteral("1 5,000/1,259/3,741")}));
    EXPECT_EQ(vistos.value(QStringLiteral("Entregues")), QStringList{QStringLiteral("2 0,300/0,300/0,000")});
    EXPECT_EQ(vistos.value(QStringLiteral("Falta")), QStringList{QStringLiteral("1 5,000/1,259/3,741")});
    EstadoLogin().CasasQtd = casasAntes;
}
