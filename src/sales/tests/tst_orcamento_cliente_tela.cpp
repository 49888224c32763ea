// The customer quote screen: opened from its menu item, a quote typed and saved, the print question
// only after the commit, and a quote held by another screen refused.
#include "NomeadosTeste.h"
#include "PreviaRelatorio.h"
#include "TesteVendas.h"
#include "products/consulta/ConsultaEstoque.h"
#include "sales/orcamento/FrmOrcamentoC.h"
#include "sales/reimpressao/Reimpressao.h"
#include "platform/db/CopiaRegistro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class TelaOrcamentoCliente : public TesteVendas {
protected:
    TFrmOrcamentoC* abre()
    {
        pessoa(300, "CLIENTE UM");
        insere("Endereco", {{"cdPessoa", 300}, {"nmLogradouro", QStringLiteral("RUA A, 10")},
                            {"dsBairro", QStringLiteral("CENTRO")}, {"dsCidade", QStringLiteral("CAMPINAS")},
                            {"dsCep", QStringLiteral("13010000")}});
        insere("Telefone", {{"cdTelefone", 1}, {"cdPessoa", 300}, {"nmTelefone", QStringLiteral("1932321000")}});
        vendedor(7, "JOAO", 0);
        pessoa(90, "FABRICA", "F");
        produto(1, "ARROZ", 10, 5);
        produto(3, "FEIJAO", 30, 0);
        produto(4, "DETERGENTE", 2.5, 8, "7891234567890");
        sql(QStringLiteral("UPDATE Produto SET cdPessoa_1 = 90"));
        sql(QStringLiteral("UPDATE Sequencial SET nrPedidos = 41 WHERE cdCodigo = 1"));
        EstadoLogin().dsPorcDesconto = 10;
        EstadoLogin().dsMudaPreco = QStringLiteral("N");
        permite(47, QStringLiteral("V"));
        item(QStringLiteral("MiOrcamentoC"))->trigger();
        zv::teste::processa();
        return qobject_cast<TFrmOrcamentoC*>(TelaAberta(QStringLiteral("MiOrcamentoC")));
    }
    // Quote 42's stored lines, "product:quantity" joined by "|", by product.
    QString linhasGuardadas()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdProduto, nrQtd FROM IteOrcamento WHERE nrOrcamento = 42 ORDER BY cdProduto"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString() + QLatin1Char(':') + QString::number(q.valor(1).toDouble());
        return r.join(QLatin1Char('|'));
    }
    // Types a product by code and its quantity, as the clerk does.
    void digita(TFrmOrcamentoC* t, const QString& codigo, const QString& qtd)
    {
        t->EdtCodigo->setText(codigo);
        t->EdtCodigoEnter();
        t->EdtQtd->setText(qtd);
        t->EdtQtdExit();
    }
};

} // namespace

TEST_F(TelaOrcamentoCliente, DigitaSalvaEPerguntaDepoisDeGravar)
{
    TFrmOrcamentoC* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(item(QStringLiteral("MiOrcamentoC"))->isEnabled());
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000042"));
    EXPECT_FALSE(t->BtnAprazo->isEnabled());
    EXPECT_EQ(t->CbxCliente->currentText(), QStringLiteral("CLIENTE UM"));
    EXPECT_EQ(t->EdtTelefone->text(), QStringLiteral("1932321000"));
    EXPECT_EQ(t->CbxNome->currentText(), QStringLiteral("JOAO"));

    // The customer buys retail; a 13-character code is a barcode.
    digita(t, QStringLiteral("1"), QStringLiteral("2"));
    digita(t, QStringLiteral("3"), QStringLiteral("1"));
    digita(t, QStringLiteral("7891234567890"), QStringLiteral("4"));
    EXPECT_EQ(t->SgDados->rowCount(), 4);
    EXPECT_EQ(t->SgDados->item(2, 4)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("60,00"));
    t->EdtDesconto->setText(QStringLiteral("5"));
    t->EdtDescontoExit();
    EXPECT_EQ(t->EdtSubTotal->text(), QStringLiteral("57,00"));
    t->Memo1->setPlainText(QStringLiteral("ENTREGAR A TARDE"));
    zv::teste::foto(t->janelaMdi(), QStringLiteral("orcamento_cliente_tela.png"));

    // Without a payment text nothing is saved and nothing is asked.
    zv::teste::clica(t->BitBtn1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Insira uma forma de pagamento."));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).toInt(), 0);

    t->EdtF1->setText(QStringLiteral("PIX"));
    mensagens().limpa();
    mensagens().responde({false});
    zv::teste::clica(t->BitBtn1);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja imprimir o orçamento de nº  42 ")});
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = 42"))),
              zv::Currency::deInteiro(57));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = 42")).toInt(), 3);
    // The screen starts over under the next number.
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000043"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("0,00"));

    // Alter mode: a quote held by the cash register is refused; a free one is loaded and marked.
    t->defineRgTipoIndice(1);
    t->RgTipoClick();
    EXPECT_TRUE(t->BtnAprazo->isEnabled());
    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'S' WHERE nrOrcamento = 42"));
    mensagens().limpa();
    t->EdtLancto->setText(QStringLiteral("42"));
    t->EdtLanctoExit();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Pré-Venda/Orçamento já está em uso no caixa!"));
    EXPECT_EQ(t->SgDados->item(0, 0)->text(), QString());
    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'N' WHERE nrOrcamento = 42"));
    t->EdtLancto->setText(QStringLiteral("42"));
    t->EdtLanctoExit();
    EXPECT_EQ(t->SgDados->item(1, 1)->text(), QStringLiteral("FEIJAO"));
    EXPECT_EQ(t->EdtDesconto->text(), QStringLiteral("5,00"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsEmUso FROM Orcamento WHERE nrOrcamento = 42")).toString(), QStringLiteral("S"));
    zv::teste::foto(t->janelaMdi(), QStringLiteral("orcamento_cliente_alterar.png"));
    // Loading by the customer's key takes the mark the same way: refused while another screen holds it.
    sql(QStringLiteral("UPDATE Orcamento SET dsChave = 'OBRA 7' WHERE nrOrcamento = 42"));
    t->BtnCancelarClick();
    EXPECT_EQ(um(QStringLiteral("SELECT dsEmUso FROM Orcamento WHERE nrOrcamento = 42")).toString(), QStringLiteral("N"));
    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'S' WHERE nrOrcamento = 42"));
    mensagens().limpa();
    t->EdtChave->setText(QStringLiteral("OBRA 7"));
    t->EdtChaveExit();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Pré-Venda/Orçamento já está em uso no caixa!"));
    sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'N' WHERE nrOrcamento = 42"));
    t->DtLancto->setDate(QDate(2026, 4, 1));
    t->EdtChave->setText(QStringLiteral("OBRA 7"));
    t->EdtChaveExit();
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("42"));
    // The quote's own delivery forecast, not the date the screen held: a save keeps the stored one.
    EXPECT_NE(t->DtLancto->date(), QDate(2026, 4, 1));
    EXPECT_EQ(t->DtLancto->date(), um(QStringLiteral("SELECT dtEmissao FROM Orcamento WHERE nrOrcamento = 42")).toDate());
    EXPECT_EQ(t->SgDados->item(2, 1)->text(), QStringLiteral("DETERGENTE"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsEmUso FROM Orcamento WHERE nrOrcamento = 42")).toString(), QStringLiteral("S"));
    // Closing releases the mark.
    t->close();
    zv::teste::processa();
    EXPECT_EQ(um(QStringLiteral("SELECT dsEmUso FROM Orcamento WHERE nrOrcamento = 42")).toString(), QStringLiteral("N"));
}

TEST_F(TelaOrcamentoCliente, ImprimeEmA4SoDepoisDeGravar)
{
    TFrmOrcamentoC* t = abre();
    ASSERT_NE(t, nullptr);
    digita(t, QStringLiteral("1"), QStringLiteral("2"));
    digita(t, QStringLiteral("3"), QStringLiteral("1"));
    digita(t, QStringLiteral("4"), QStringLiteral("4"));
    t->EdtDesconto->setText(QStringLiteral("5"));
    t->EdtDescontoExit();
    t->EdtF1->setText(QStringLiteral("PIX"));
    mensagens().responde({true});
    auto m = zv::teste::previa([&] { zv::teste::clica(t->BitBtn1); }, QStringLiteral("orcamento_cliente_a4.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRESubTotal")), QStringList{QStringLiteral("60,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRETotalG")), QStringList{QStringLiteral("57,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlnrOrcamento")).value(0).contains(QStringLiteral("42")), true);

    // A rewrite the database refuses (the quote was sold meanwhile): the error, no print question,
    // and the screen keeps what was typed.
    t->defineRgTipoIndice(1);
    t->RgTipoClick();
    t->EdtLancto->setText(QStringLiteral("42"));
    t->EdtLanctoExit();
    t->EdtF1->setText(QStringLiteral("PIX"));
    sql(QStringLiteral("UPDATE Orcamento SET dsImpresso = 'S' WHERE nrOrcamento = 42"));
    mensagens().limpa();
    zv::teste::clica(t->BitBtn1);
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().registros()[0].tipo, zv::Mensagens::Tipo::Erro);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível salvar este orçamento!")));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("60,00"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = 42")).toInt(), 3);
}

// "*" in the code field opens the product look-up for quotes; its pick fills the item fields and
// the line goes in with that price.
TEST_F(TelaOrcamentoCliente, AsteriscoAbreAConsultaDeProdutos)
{
    TFrmOrcamentoC* t = abre();
    ASSERT_NE(t, nullptr);
    zv::teste::tecla(t->EdtCodigo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    zv::cadprodutos::TFrmCdEstoque* consulta = zv::cadprodutos::ConsultaProdutoAberta();
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->vTipoForm, 3);
    EXPECT_EQ(consulta->chamador(), static_cast<zv::cadprodutos::ChamadorConsultaProduto*>(t));
    EXPECT_FALSE(t->EdtCodigo->text().contains(QLatin1Char('*')));
    zv::cadprodutos::ProdutoConsultado escolhido;
    escolhido.codigo = 3;
    escolhido.descricao = QStringLiteral("FEIJAO");
    escolhido.valor = zv::Currency::deInteiro(27);
    escolhido.unidade = QStringLiteral("KG");
    t->recebeProduto(escolhido);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("27,00"));
    t->EdtQtd->setText(QStringLiteral("2"));
    t->EdtQtdExit();
    EXPECT_EQ(t->SgDados->item(0, 4)->text(), QStringLiteral("54,00"));
    consulta->close();
    zv::teste::processa();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Leaving the look-up by "Sair" empties the code typed before it.
    t->EdtCodigo->setText(QStringLiteral("3"));
    zv::teste::tecla(t->EdtCodigo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    consulta = zv::cadprodutos::ConsultaProdutoAberta();
    ASSERT_NE(consulta, nullptr);
    consulta->BtnMdSair->click();
    zv::teste::processa();
    EXPECT_EQ(t->EdtCodigo->text(), QString());
}

// A quantity of three decimals typed with two configured is the quote's whole: the line shows and
// totals 12,375 (123,75 at 10,00, not 123,80) and the stored item holds it.
TEST_F(TelaOrcamentoCliente, QuantidadeDigitadaComTodasAsCasas)
{
    EstadoLogin().CasasQtd = 2;
    TFrmOrcamentoC* t = abre();
    ASSERT_NE(t, nullptr);
    zv::teste::digita(t->EdtCodigo, QStringLiteral("1"));
    zv::teste::tecla(t->EdtCodigo, Qt::Key_Return);
    t->EdtQtd->setFocus();
    zv::teste::tecla(t->EdtQtd, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(t->EdtQtd, QStringLiteral("12,375"));
    zv::teste::tecla(t->EdtQtd, Qt::Key_Tab);
    ASSERT_NE(t->SgDados->item(0, 2), nullptr);
    EXPECT_EQ(t->SgDados->item(0, 2)->text(), QStringLiteral("12,375"));
    EXPECT_EQ(t->SgDados->item(0, 4)->text(), QStringLiteral("123,75"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("123,75"));
    t->EdtF1->setText(QStringLiteral("PIX"));
    mensagens().responde({false});
    zv::teste::clica(t->BitBtn1);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtd FROM IteOrcamento WHERE nrOrcamento = 42")).toDouble(), 12.375);
}

// What the clerk types over a look-up is what the quote takes: a product code typed over the one
// looked up (without Enter) forgets the product shown, so the quantity adds nothing; a name typed
// over the chosen customer is a customer without a registry row (code 1), not the one chosen before.
TEST_F(TelaOrcamentoCliente, CodigoENomeDigitadosSobreOsConsultados)
{
    zv::teste::poePessoas(db(), {1}); // the walk-in consumer every store starts with
    TFrmOrcamentoC* t = abre();
    ASSERT_NE(t, nullptr);
    const auto quantidade = [t](const char* qtd) {
        t->EdtQtd->setFocus();
        zv::teste::tecla(t->EdtQtd, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(t->EdtQtd, QString::fromLatin1(qtd));
        zv::teste::tecla(t->EdtQtd, Qt::Key_Tab);
    };
    zv::teste::digita(t->EdtCodigo, QStringLiteral("1"));
    zv::teste::tecla(t->EdtCodigo, Qt::Key_Return);
    EXPECT_EQ(t->CbxDescricao->currentText(), QStringLiteral("ARROZ"));
    zv::teste::tecla(t->EdtCodigo, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(t->EdtCodigo, QStringLiteral("4"));
    EXPECT_EQ(t->CbxDescricao->currentText(), QString());
    quantidade("2");
    EXPECT_EQ(t->SgDados->item(0, 0)->text(), QString());
    // Looked up, the typed code is the line.
    t->EdtCodigo->setFocus();
    zv::teste::tecla(t->EdtCodigo, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(t->EdtCodigo, QStringLiteral("4"));
    zv::teste::tecla(t->EdtCodigo, Qt::Key_Return);
    quantidade("2");
    EXPECT_EQ(t->SgDados->item(0, 1)->text(), QStringLiteral("DETERGENTE"));

    t->CbxCliente->setFocus();
    t->CbxCliente->lineEdit()->selectAll();
    zv::teste::digita(t->CbxCliente, QStringLiteral("MARIA DA FEIRA"));
    EXPECT_EQ(t->EdtEndereco->text(), QString());
    t->EdtF1->setText(QStringLiteral("PIX"));
    mensagens().responde({false});
    zv::teste::clica(t->BitBtn1);
    EXPECT_EQ(um(QStringLiteral("SELECT cdCliente FROM Orcamento WHERE nrOrcamento = 42")).toInt(), 1);
}

// Two customers of one name: the clerk goes down the list to the second one. The address and code
// shown are his, leaving the box keeps him, and the quote is stored for him, not for the first one
// of that name.
TEST_F(TelaOrcamentoCliente, DoisClientesDeUmNomeOEscolhidoEOGravado)
{
    pessoa(301, "CLIENTE UM");
    insere("Endereco", {{"cdPessoa", 301}, {"nmLogradouro", QStringLiteral("RUA Z, 99")}, {"dsBairro", QStringLiteral("SUL")},
                        {"dsCidade", QStringLiteral("SUMARE")}, {"dsCep", QStringLiteral("13170000")}});
    TFrmOrcamentoC* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EdtCdCliente->text(), QStringLiteral("300"));
    t->CbxCliente->setFocus();
    zv::teste::tecla(t->CbxCliente, Qt::Key_Down);
    EXPECT_EQ(t->EdtCdCliente->text(), QStringLiteral("301"));
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("RUA Z, 99"));
    zv::teste::tecla(t->CbxCliente, Qt::Key_Tab);
    EXPECT_EQ(t->EdtCdCliente->text(), QStringLiteral("301"));
    EXPECT_EQ(t->Edtcidade->text(), QStringLiteral("SUMARE"));
    digita(t, QStringLiteral("1"), QStringLiteral("2"));
    t->EdtF1->setText(QStringLiteral("PIX"));
    mensagens().responde({false});
    zv::teste::clica(t->BitBtn1);
    EXPECT_EQ(um(QStringLiteral("SELECT cdCliente FROM Orcamento WHERE nrOrcamento = 42")).toInt(), 301);
}

// A name typed over the chosen customer is a customer without a registry row: the quote is stored
// for the walk-in customer (person 1), its A4 print names the typed name and address with none of
// the chosen customer's data, and loaded again it shows whom it was stored for. The reprint names
// what was stored, and as issue the moment the quote was written, not the moment it is reprinted.
TEST_F(TelaOrcamentoCliente, NomeDigitadoSobreOClienteEReimpressaoDoQueFoiGravado)
{
    pessoa(1, "CONSUMIDOR");
    TFrmOrcamentoC* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CbxCliente->currentText(), QStringLiteral("CLIENTE UM"));
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("RUA A, 10"));
    zv::teste::digitaSobre(t->CbxCliente, QStringLiteral("OUTRA PESSOA"));
    zv::teste::digita(t->EdtEndereco, QStringLiteral("RUA B, 20"));
    EXPECT_TRUE(t->EdtCdCliente->text().isEmpty());
    EXPECT_TRUE(t->EdtTelefone->text().isEmpty());
    digita(t, QStringLiteral("1"), QStringLiteral("2"));
    t->EdtF1->setText(QStringLiteral("PIX"));
    mensagens().responde({true});
    auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, QStringLiteral("orcamento_cliente_digitado.png"));
    ASSERT_NE(m, nullptr) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlCliente")), QStringList{QStringLiteral(" - OUTRA PESSOA")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlEndereco")), QStringList{QStringLiteral("RUA B, 20")});
    for (const char* alheio : {"CLIENTE UM", "RUA A", "1932321000", "CAMPINAS"})
        EXPECT_FALSE(m->textos().join(QLatin1Char('|')).contains(QString::fromLatin1(alheio))) << alheio;
    EXPECT_EQ(um(QStringLiteral("SELECT cdCliente FROM Orcamento WHERE nrOrcamento = 42")).toInt(), 1);
    EXPECT_FALSE(um(QStringLiteral("SELECT hrHora FROM Orcamento WHERE nrOrcamento = 42")).isNull());

    // Loaded for a change, the quote shows the customer it was stored for.
    t->defineRgTipoIndice(1);
    t->RgTipoClick();
    zv::teste::digita(t->EdtLancto, QStringLiteral("42"));
    t->EdtLanctoExit();
    EXPECT_EQ(t->CbxCliente->currentText(), QStringLiteral("CONSUMIDOR"));
    EXPECT_EQ(t->EdtCdCliente->text(), QStringLiteral("1"));
    t->BtnCancelarClick();

    // Written on 02/03/2026 at 09:15 and reprinted on 16/03/2026.
    sql(QStringLiteral("UPDATE Orcamento SET hrHora = :h WHERE nrOrcamento = 42"), {{"h", QDateTime(QDate(2026, 3, 2), QTime(9, 15))}});
    permite(413, QStringLiteral("V"));
    item(QStringLiteral("MiReimpressao"))->trigger();
    zv::teste::processa();
    auto* r = qobject_cast<TFrmReimpressao*>(TelaAberta(QStringLiteral("MiReimpressao")));
    ASSERT_NE(r, nullptr);
    zv::teste::digita(r->EdtLancto, QStringLiteral("42"));
    mensagens().responde({true}); // half sheet
    auto rm = zv::teste::previa([&] { zv::teste::clicaComMouse(r->BtnImprimir); }, QStringLiteral("orcamento_cliente_reimpressao.png"));
    ASSERT_NE(rm, nullptr) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    zv::teste::fotoPagina(*rm, 0, QStringLiteral("orcamento_cliente_reimpressao_pagina.png"));
    EXPECT_EQ(rm->textosDe(QStringLiteral("QrlCliente")), QStringList{QStringLiteral("Cliente.....: 1 - CONSUMIDOR")});
    EXPECT_EQ(rm->textosDe(QStringLiteral("QrlEmissao")), QStringList{QStringLiteral("02/03/2026")});
    EXPECT_EQ(rm->textosDe(QStringLiteral("QrlHora")), QStringList{QStringLiteral("09:15:00")});
    EXPECT_FALSE(rm->textos().join(QLatin1Char('|')).contains(QStringLiteral("16/03/2026")));
}

// A quote changed from the copy the screen loaded (holding its in-use mark) is saved only while the
// stored quote is still that copy: a quote another station changed (a line, its note) or deleted,
// or whose mark it took back, is refused by name with nothing written, and the screen starts over.
// The other station's step comes between the load and the click on Salvar.
TEST_F(TelaOrcamentoCliente, AlteracaoRecusadaQuandoOutraEstacaoMexeuNoOrcamento)
{
    TFrmOrcamentoC* t = abre();
    ASSERT_NE(t, nullptr);
    const QString alterou = zv::db::mensagemCopiaAlterada(QStringLiteral("o orçamento 42"));
    const struct {
        const char* nome;
        const char* outraEstacao;
        QString mensagem;
        const char* linhas; // product:quantity of the stored lines afterwards
    } casos[] = {
        {"nada mais", nullptr, QStringLiteral("Deseja imprimir o orçamento de nº  42 "), "1:2|3:1|4:3"},
        {"a outra estação mudou uma linha", "UPDATE IteOrcamento SET nrQtd = 5 WHERE nrOrcamento = 42 AND cdProduto = 1", alterou,
         "1:5|3:1"},
        {"a outra estação mudou a observação", "UPDATE MemoOrcamento SET dsMemo = 'OUTRA' WHERE nrOrcamento = 42", alterou, "1:2|3:1"},
        {"a outra estação tomou o orçamento", "UPDATE Orcamento SET dsEmUso = 'N' WHERE nrOrcamento = 42", alterou, "1:2|3:1"},
        {"a outra estação excluiu o orçamento", "DELETE FROM IteOrcamento WHERE nrOrcamento = 42;DELETE FROM MemoOrcamento WHERE "
         "nrOrcamento = 42;DELETE FROM Orcamento WHERE nrOrcamento = 42",
         zv::db::mensagemCopiaExcluida(QStringLiteral("o orçamento 42")), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM IteOrcamento"));
        sql(QStringLiteral("DELETE FROM MemoOrcamento"));
        sql(QStringLiteral("DELETE FROM Orcamento"));
        sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdPessoa, dtEmissao, hrHora, nrDesconto, dsImpresso, cdCliente, dsFlag, "
                           "dsChave, dsFormatacao, vlValor, dsEmUso) VALUES (42, 7, '2026-04-01', '2026-04-01 10:00:00', 0, 'O', 300, "
                           "'C', '', '0', 50, 'N')"));
        sql(QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (42, 'ENTREGAR')"));
        sql(QStringLiteral("INSERT INTO IteOrcamento (cdIteLcto, nrOrcamento, cdProduto, nrQtd, vlPreco, vlDesconto, dsSituacao) "
                           "VALUES (1, 42, 1, 2, 10, 10, ''), (2, 42, 3, 1, 30, 30, '')"));
        // Alterar, the number typed and the box left: the quote is loaded and marked in use.
        t->defineRgTipoIndice(1);
        t->RgTipoClick();
        t->EdtLancto->setFocus();
        zv::teste::tecla(t->EdtLancto, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(t->EdtLancto, QStringLiteral("42"));
        t->EdtCodigo->setFocus();
        zv::teste::processa();
        ASSERT_EQ(t->SgDados->item(1, 1)->text(), QStringLiteral("FEIJAO"));
        ASSERT_EQ(um(QStringLiteral("SELECT dsEmUso FROM Orcamento WHERE nrOrcamento = 42")).toString(), QStringLiteral("S"));
        digita(t, QStringLiteral("4"), QStringLiteral("3"));
        t->EdtF1->setText(QStringLiteral("PIX"));
        if (c.outraEstacao)
            for (const QString& comando : QString::fromUtf8(c.outraEstacao).split(QLatin1Char(';')))
                zv::db::executa(outraEstacao(), comando);
        mensagens().limpa();
        mensagens().responde({false});
        zv::teste::clica(t->BitBtn1);
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(linhasGuardadas(), QString::fromUtf8(c.linhas));
        // The screen starts over whatever happened.
        EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("0,00"));
    }
}

// A product code typed with leading zeros, as labels print it, is the product's code; Enter finds it.
TEST_F(TelaOrcamentoCliente, CodigoComZerosAEsquerdaAchaOProduto)
{
    TFrmOrcamentoC* t = abre();
    ASSERT_NE(t, nullptr);
    t->EdtCodigo->setFocus();
    zv::teste::digita(t->EdtCodigo, QStringLiteral("000003"));
    mensagens().limpa();
    zv::teste::tecla(t->EdtCodigo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().ultimo().toStdString();
    EXPECT_EQ(t->CbxDescricao->currentText(), QStringLiteral("FEIJAO"));
    EXPECT_EQ(t->EdtPreco->text(), QStringLiteral("30,00"));
}
