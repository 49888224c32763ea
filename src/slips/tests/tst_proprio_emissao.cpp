/*
 * Exercises the issue of slips from end to end against a real database: the screen loads a
 * customer's open instalments, the marked rows or a loose amount become a request, and the issue
 * takes the account's next number, stores the Boleto rows, links the instalments and shows a
 * preview. Some tests drive the screen and others call EmissaoBoleto directly, where they need to
 * control the request or the connection. The account's counter starts at 122 in the Bradesco tests
 * and holds the last number issued, so a successful issue moves it and a refused one must leave
 * it, the slips and the instalments as they were.
 */
#include "PreviaRelatorio.h"
#include "TesteBoletos.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "slips/proprio/ConfigBoleto.h"
#include "slips/proprio/EmissaoProprio.h"
#include "slips/proprio/GradeParcelasBoleto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <thread>

using namespace zv::boletos;

class EmissaoProprio : public TesteBoletos {
protected:
    // The screen opened from its menu item, the account chosen, customer 10 loaded over a period
    // that holds the three instalments.
    TfrmConfigBoleto* abreComCliente()
    {
        auto* t = abreItem<TfrmConfigBoleto>("MiBoleto", 48, QStringLiteral("V"));
        if (!t)
            return nullptr;
        // The period is set before the customer, because the list is loaded when the customer
        // field loses the focus, which the move to DTInicial brings about.
        t->DTInicial->setDate(QDate(2026, 1, 1));
        t->DTFinal->setDate(QDate(2026, 12, 31));
        t->edtCdCliente->setFocus();
        zv::teste::digita(t->edtCdCliente, QStringLiteral("10"));
        t->DTInicial->setFocus();
        zv::teste::processa();
        return t;
    }
    // Each slip row as one text, in the order of the row key: number, launch, document, value, due
    // date, customer. The value is turned into whole cents, so 25.50 reads 2550 whatever way the
    // database formats decimals.
    QStringList linhasBoleto()
    {
        return coluna(QStringLiteral("SELECT NumBoleto || '|' || dsLancamento || '|' || NumDocumento || '|' || "
                                     "CAST(CAST(Valor * 100 AS INTEGER) AS VARCHAR(20)) || '|' || CAST(dtVencimento AS VARCHAR(10)) "
                                     "|| '|' || CAST(cdPessoa AS VARCHAR(10)) FROM Boleto ORDER BY cdBoleto"));
    }
    // One entry per instalment, with '-' for one that has no slip, so an unlinked row is visible
    // in the comparison. The order is by instalment number alone, which is clear only while the
    // test has a single launch.
    QStringList boletosDasParcelas()
    {
        return coluna(QStringLiteral("SELECT COALESCE(dsBoleto, '-') FROM Parcela ORDER BY nrParcelas"));
    }
};

TEST_F(EmissaoProprio, TresParcelasMarcadasFazemUmBoletoComONumeroSeguinteEAPreviaEmDuasPartes)
{
    tresParcelas();
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->grade->listados(), 3);
    t->grade->CbxMarcar->setChecked(true);
    // The three balances add up: 100,00 + 50,00 + 25,50 = 175,50.
    EXPECT_EQ(t->edtValor->text(), QStringLiteral("175,50"));
    EXPECT_EQ(t->DtVencimento->text(), QStringLiteral("10/06/2026"));
    zv::teste::foto(t, QStringLiteral("tela_sacado.png"));

    // The click runs inside previa(), which hands back the model of the preview or null if none
    // was shown; other tests use that null as proof that nothing was issued for printing.
    const auto modelo = zv::teste::previa([&] { t->btnImprimir->click(); }, QStringLiteral("boleto_a4.png"));
    ASSERT_NE(modelo, nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(modelo->paginas.size(), 1u);
    zv::teste::fotoPagina(*modelo, 0, QStringLiteral("boleto_a4_pagina.png"));
    const QStringList textos = modelo->textos(0);
    // Texts from both parts of the page. In "09/00000000123-9" the last digit is the modulo 11
    // check over 09 and the number, with weights 2 to 7 from the right: the sum 79 leaves 2, and
    // 11 - 2 = 9.
    for (const char* esperado : {"RECIBO DO SACADO", "FICHA DE COMPENSAÇÃO - RVA", "237-2", "09/00000000123-9", "175,50",
                                 "10/06/2026", "MARIA DA SILVA", "Autenticação mecânica - Ficha de Compensação"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;

    // One number for the three rows, each with its balance; the counter holds the number issued.
    EXPECT_EQ(linhasBoleto(), (QStringList{QStringLiteral("00000000123|1001|1001-1|10000|2026-06-10|10"),
                                           QStringLiteral("00000000123|1001|1001-2|5000|2026-06-10|10"),
                                           QStringLiteral("00000000123|1001|1001-3|2550|2026-06-10|10")}));
    EXPECT_EQ(boletosDasParcelas(), QStringList(3, QStringLiteral("00000000123")));
    EXPECT_EQ(contador(), 123);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Impressão de boleto bancario A4||14|7")});
    // The barcode carries the slip's value; after the issue the screen shows the number issued.
    EXPECT_EQ(t->edtCodBarras->text().mid(9, 10), QStringLiteral("0000017550"));
    EXPECT_EQ(t->edtNossoNum->text(), QStringLiteral("00000000123"));
    pagina(t->pcDados, t->tsConfiguracoes);
    zv::teste::foto(t, QStringLiteral("tela_configuracoes.png"));
}

TEST_F(EmissaoProprio, FalhaAoGravarOBoletoNaoAvancaOContadorNemMarcaAsParcelasENaoMostraAPrevia)
{
    tresParcelas();
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    t->grade->CbxMarcar->setChecked(true);
    // Makes the storing of the slip itself fail. The number has to be taken as part of the same
    // work, or the counter would stay at 123 with no slip behind it.
    recusa(QStringLiteral("Boleto"), QStringLiteral("INSERT"));

    const auto modelo = zv::teste::previa([&] { t->btnImprimir->click(); }, QStringLiteral("boleto_falha.png"));
    EXPECT_EQ(modelo, nullptr);
    ASSERT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível salvar os dados. Motivo: ")))
        << mensagens().ultimo().toStdString();
    EXPECT_EQ(contador(), 122);
    EXPECT_EQ(boletosDasParcelas(), QStringList(3, QStringLiteral("-")));
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(EmissaoProprio, CadaEmissaoTomaONumeroSeguintePulandoOsDeOutroCliente)
{
    // The request is issued without the screen here, so that two issues can follow each other from
    // the same account record.
    tresParcelas();
    cliente(20, QStringLiteral("JOSE SANTOS"));
    // A slip of another customer already carries the counter's next number.
    sql(QStringLiteral("INSERT INTO Boleto (cdBoleto, NumBoleto, cdPessoa, Valor, dsLancamento, NumDocumento) "
                       "VALUES (1, '00000000123', 20, 10, 'Avulso', 'Avulso')"));
    const auto conta = leContaBoleto(db(), 237, QStringLiteral("12345"));
    ASSERT_TRUE(conta.has_value());
    const EmissaoBoleto emissao(db(), TfrmConfigBoleto::calculoPadrao(), 7);
    auto parcelas = parcelasAbertas(db(), 10, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(parcelas.size(), 3);

    // The braces fill the request by position: account, customer, instalments, loose slip or not,
    // the loose amount, the due date, a further date and, last, a new document number, left empty
    // here so the documents keep theirs.
    PedidoBoleto primeiro{*conta, 10, {parcelas[0]}, false, {}, QDate(2026, 4, 10), QDate(2026, 3, 16), {}};
    // Uses the same account record, read before the first issue. Its counter is out of date by
    // now, so the number has to come from the database.
    PedidoBoleto segundo{*conta, 10, {parcelas[1]}, false, {}, QDate(2026, 5, 10), QDate(2026, 3, 16), {}};
    EXPECT_EQ(emissao.emite(primeiro).nossoNumero, QStringLiteral("00000000124"));
    EXPECT_EQ(emissao.emite(segundo).nossoNumero, QStringLiteral("00000000125"));
    EXPECT_EQ(contador(), 125);
    // The row stored by hand plus one per issue: each has a key of its own.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(DISTINCT cdBoleto) FROM Boleto")).toInt(), 3);
}

TEST_F(EmissaoProprio, RenumeracaoQueRepetiriaODocumentoDeUmLancamentoERecusadaAntesDeGravar)
{
    tresParcelas();
    // Due on 20/04/2026, this instalment comes second in the list, between those of launch 1001;
    // the picks by index below depend on that.
    documento(QStringLiteral("2002"), 10, {{"30", QDate(2026, 4, 20)}});
    const auto conta = leContaBoleto(db(), 237, QStringLiteral("12345"));
    ASSERT_TRUE(conta.has_value());
    const EmissaoBoleto emissao(db(), TfrmConfigBoleto::calculoPadrao(), 7);
    auto parcelas = parcelasAbertas(db(), 10, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(parcelas.size(), 4);

    // Two instalments of launch 1001 would both become document "NF 77": the key would collide.
    PedidoBoleto pedido{*conta, 10, {parcelas[0], parcelas[2]}, false, {}, QDate(2026, 5, 10), QDate(2026, 3, 16),
                        QStringLiteral("NF 77")};
    try {
        emissao.emite(pedido);
        // Reached only if no exception was thrown, so an accepted renumbering fails the test
        // instead of passing unnoticed.
        ADD_FAILURE() << "a renumeração deveria ser recusada";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível atualizar os documento"));
    }
    // The refusal comes before any write: no number is used up and no slip row is left behind.
    EXPECT_EQ(contador(), 122);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0);

    // One instalment per launch: both carry the new document, and so do the slip's rows.
    pedido.parcelas = {parcelas[0], parcelas[1]};
    // Guards the choice by index: if the order of the list changed, the request would no longer
    // take one instalment from each launch.
    ASSERT_EQ(parcelas[1].lancamento, QStringLiteral("2002"));
    const BoletoEmitido b = emissao.emite(pedido);
    EXPECT_EQ(b.documentos, (QStringList{QStringLiteral("NF 77"), QStringLiteral("NF 77")}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento || ':' || NumDocumento FROM Boleto ORDER BY cdBoleto")),
              (QStringList{QStringLiteral("1001:NF 77"), QStringLiteral("2002:NF 77")}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsDocumento FROM Parcela WHERE dsBoleto IS NOT NULL ORDER BY dsLancamento")),
              (QStringList{QStringLiteral("NF 77"), QStringLiteral("NF 77")}));
}

TEST_F(EmissaoProprio, BoletoAvulsoGravaUmaLinhaAvulsoSemTocarAsParcelas)
{
    tresParcelas();
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    // A loose slip is not tied to instalments, so the grid is disabled and value and due date are
    // typed.
    t->ckAvulso->setChecked(true);
    EXPECT_FALSE(t->grade->isEnabled());
    // A due date that does not exist is refused on leaving the field, and the focus stays there.
    t->DtVencimento->setFocus();
    t->DtVencimento->setText(QStringLiteral("31/02/2026"));
    t->edtNumDoc->setFocus();
    zv::teste::processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Data Inválida"));
    EXPECT_TRUE(t->DtVencimento->hasFocus());
    t->DtVencimento->setText(QStringLiteral("20/04/2026"));
    t->edtNumDoc->setFocus();
    zv::teste::processa();
    // The factor is recalculated when the field is left. It counts days from a restart at 1000 on
    // 22/02/2025; 20/04/2026 is 422 days later, hence 1422.
    EXPECT_EQ(t->edtFatorVenc->text(), QStringLiteral("1422"));
    t->edtValor->setText(QStringLiteral("80,00"));
    const auto modelo = zv::teste::previa([&] { t->btnImprimir->click(); }, QStringLiteral("boleto_avulso.png"));
    ASSERT_NE(modelo, nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(linhasBoleto(), QStringList{QStringLiteral("00000000123|Avulso|Avulso|8000|2026-04-20|10")});
    EXPECT_EQ(boletosDasParcelas(), QStringList(3, QStringLiteral("-")));
    // The page starts again: a second click does not issue the same slip twice.
    EXPECT_EQ(t->edtValor->text(), QStringLiteral("0,00"));
    // The value went back to 0,00 after the issue, so this click has nothing to issue and shows no
    // preview.
    EXPECT_EQ(zv::teste::previa([&] { t->btnImprimir->click(); }, QStringLiteral("boleto_avulso_2.png")), nullptr);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 1);
}

// A loose slip for a customer another station deleted after the screen found him: refused naming
// him, nothing stored, the account's counter untouched.
TEST_F(EmissaoProprio, BoletoAvulsoDeClienteExcluidoPorOutraEstacaoRecusado)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the customer's rows
    tresParcelas();
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    t->ckAvulso->setChecked(true);
    t->DtVencimento->setFocus();
    t->DtVencimento->setText(QStringLiteral("20/04/2026"));
    t->edtNumDoc->setFocus();
    zv::teste::processa();
    t->edtValor->setText(QStringLiteral("80,00"));
    // Done after the form is filled, so the screen still holds a customer who no longer exists
    // when the button is clicked.
    outraEstacao([](const QSqlDatabase& outra) { zv::db::executa(outra, QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 10")); });
    mensagens().limpa();
    EXPECT_EQ(zv::teste::previa([&] { t->btnImprimir->click(); }, QStringLiteral("boleto_avulso_excluido.png")), nullptr);
    EXPECT_TRUE(mensagens().textos().join(u'|').contains(QStringLiteral("O cliente 10 foi excluído em outra estação. Nada foi gravado")))
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0);
    // Together with the empty slip table, this shows that the customer is checked before a number
    // is kept.
    EXPECT_EQ(contador(), 122);
}

TEST_F(EmissaoProprio, SemDocumentoMarcadoPedeOsDocumentosENadaGrava)
{
    tresParcelas();
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    t->btnImprimir->click();
    // value() with an index out of range returns an empty string, so if no message was shown the
    // comparison fails cleanly instead of reading outside the list.
    EXPECT_EQ(mensagens().textos().value(mensagens().textos().size() - 1),
              QStringLiteral("Escolha o(s) Documento(s) para gerar o Boleto!!!"));
    EXPECT_EQ(contador(), 122);
}

TEST_F(EmissaoProprio, MarcacaoParaNoVigesimoDocumento)
{
    contaBradesco();
    cliente(10, QStringLiteral("MARIA DA SILVA"));
    // The launch is created without instalments; the loop below adds 21 of 10,00 each, one more
    // than a slip accepts.
    documento(QStringLiteral("3003"), 10, {});
    for (int i = 1; i <= 21; ++i)
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAcrescimo, "
                           "vlDesconto, vlAmortizado, dtVencimento) VALUES ('3003', 10, 'E', :d, :n, 10, 0, 0, 0, :v)"),
            {{"d", QStringLiteral("3003-%1").arg(i)}, {"n", i}, {"v", QDate(2026, 4, 1).addDays(i)}});
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->grade->listados(), 21);
    t->grade->CbxMarcar->setChecked(true);
    // Marking all stops at twenty and says how many are open, so the total is 20 x 10,00 = 200,00.
    EXPECT_EQ(t->grade->selecao().quantidade(), 20);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Este cliente possui 21 documentos em aberto")));
    // Index 20 is the twenty-first row, the one that marking all left out. Toggling it is refused,
    // and neither its mark nor the total changes.
    t->grade->alterna(20);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Verifique a quantidade de documentos"));
    EXPECT_EQ(t->grade->SGConsulta->item(20, 0)->text(), QStringLiteral("N"));
    EXPECT_EQ(t->edtValor->text(), QStringLiteral("200,00"));
}

TEST_F(EmissaoProprio, DuasEstacoesEmitindoNaMesmaContaNuncaDividemUmNumero)
{
    contaBradesco();
    cliente(10, QStringLiteral("MARIA DA SILVA"));
    cliente(20, QStringLiteral("JOSE SANTOS"));
    // Read before the threads start, so each of them only needs this copy to open its own
    // connection.
    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    constexpr int PorEstacao = 8;
    // Each workstation on a connection of its own, issuing loose slips at the same time.
    auto estacao = [&](int cdPessoa, QStringList& numeros, QString& erro) {
        try {
            zv::db::comConexaoAvulsa(QStringLiteral("estacao"), parametros, [&](const QSqlDatabase& con) {
                // Read once, before the loop: from the second slip on, the counter in this record
                // is behind. Distinct numbers therefore depend on emite() taking the next one from
                // the database each time.
                const auto conta = leContaBoleto(con, 237, QStringLiteral("12345"));
                const EmissaoBoleto emissao(con, TfrmConfigBoleto::calculoPadrao(), 7);
                for (int i = 0; i < PorEstacao; ++i)
                    numeros << emissao.emite({*conta, cdPessoa, {}, true, r("10"), QDate(2026, 4, 10), QDate(2026, 3, 16), {}})
                                   .nossoNumero;
                return 0;
            });
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    };
    QStringList a, b;
    QString erroA, erroB;
    std::thread t1([&] { estacao(10, a, erroA); });
    std::thread t2([&] { estacao(20, b, erroB); });
    t1.join();
    t2.join();
    // Checked before the counts: a station that failed halfway would otherwise appear only as a
    // wrong total.
    ASSERT_TRUE(erroA.isEmpty()) << erroA.toStdString();
    ASSERT_TRUE(erroB.isEmpty()) << erroB.toStdString();
    QStringList todos = a + b;
    todos.removeDuplicates();
    // Eight slips from each of two stations give sixteen numbers, and any number issued twice
    // would make this smaller. The counter must end at 122 + 16 = 138, which also shows that none
    // was skipped.
    EXPECT_EQ(todos.size(), 2 * PorEstacao);
    EXPECT_EQ(contador(), 122 + 2 * PorEstacao);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(DISTINCT NumBoleto) FROM Boleto")).toInt(), 2 * PorEstacao);
}

// A Sicoob account issues its own slip: the counter's next number with the bank's digit, and the
// barcode and line of the bank's worked example (cooperative 4327, client 0229385, number 2,
// 50,00 due 18/02/2016); the printed slip shows the bank's code and the agency/code its way.
TEST_F(EmissaoProprio, ContaDoSicoobEmiteOBoletoDoExemploDoBanco)
{
    cliente(10, QStringLiteral("MARIA DA SILVA"));
    // The counter starts at 1 so that the issue yields the example's number 2. The client code
    // 0229385 goes in cdCodigoBanco; the current account 36668 helps to choose the account on the
    // screen and is not in the barcode.
    sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, LocalPgt, Aceite, Carteira, nmCliente, ContaCorrente, Especie, "
                       "cdAgencia, cdMoeda, NossoNumero, cdCodigoBanco, dsModalidade, semRegistro) VALUES (756, 'SICOOB', "
                       "'PAGÁVEL EM QUALQUER BANCO', 'N', '1', 'LOJA MODELO LTDA', '36668', 'DM', '4327', '9', 1, '0229385', "
                       "'01', 0)"));
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    t->CBXBanco->setCurrentIndex(t->CBXBanco->findText(QStringLiteral("SICOOB | 756 | 4327 | 36668")));
    ASSERT_TRUE(t->conta().has_value()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    // Before the issue the screen shows the last number used; after it, the number just issued.
    EXPECT_EQ(t->edtNossoNum->text(), QStringLiteral("0000001"));
    t->ckAvulso->setChecked(true);
    t->DtVencimento->setFocus();
    t->DtVencimento->setText(QStringLiteral("18/02/2016"));
    t->edtNumDoc->setFocus();
    zv::teste::processa();
    t->edtValor->setText(QStringLiteral("50,00"));
    const auto modelo = zv::teste::previa([&] { t->btnImprimir->click(); }, QStringLiteral("boleto_sicoob.png"));
    ASSERT_NE(modelo, nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(t->edtNossoNum->text(), QStringLiteral("0000002"));
    // Check digit over cooperative, client padded to ten digits and number, with the weights 3, 1,
    // 9, 7 repeated: the sum 227 leaves 7 when divided by 11, and 11 - 7 = 4.
    EXPECT_EQ(t->edtDgtNossoNum->text(), QStringLiteral("4"));
    // Read from the left: bank 756, currency 9, check digit 2, due factor 6708, value 0000005000
    // (50,00), then the bank's own field with 1, 4327, 01, 0229385, number and digit 00000024, and
    // 001.
    EXPECT_EQ(t->edtCodBarras->text(), QStringLiteral("75692670800000050001432701022938500000024001"));
    EXPECT_EQ(t->edtLinhaDigitavel->text(), QStringLiteral("75691.43279 01022.938508 00000.240010 2 67080000005000"));
    const QStringList textos = modelo->textos(0);
    for (const char* esperado : {"756-0", "0000002-4", "4327 / 0229385"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(coluna(QStringLiteral("SELECT NumBoleto FROM Boleto")), QStringList{QStringLiteral("0000002")});
}

TEST_F(EmissaoProprio, ContaSemRegistroOuBancoNaoAtendidoNaoEmite)
{
    // One account that may not issue here and one of a bank whose keys the program does not compute.
    sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, ContaCorrente, cdAgencia, NossoNumero, semRegistro) "
                       "VALUES (1, 'BRASIL', '55555', '0001', 0, 1)"));
    sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, ContaCorrente, cdAgencia, NossoNumero, semRegistro) "
                       "VALUES (999, 'OUTRO', '77777', '0002', 5, 0)"));
    auto* t = abreItem<TfrmConfigBoleto>("MiBoleto", 48, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    // Both accounts are offered in the list; the refusal comes when one is chosen.
    ASSERT_EQ(t->CBXBanco->count(), 2);

    // The text must match the list entry exactly, with the bank code padded to three digits, or
    // findText returns -1 and no account is chosen.
    t->CBXBanco->setCurrentIndex(t->CBXBanco->findText(QStringLiteral("BRASIL | 001 | 0001 | 55555")));
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não é possível gerar boletos sem registro para esse banco!"));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
    // The choice is undone, so the screen does not show an account that it cannot use.
    EXPECT_EQ(t->CBXBanco->currentIndex(), -1);
    EXPECT_FALSE(t->conta().has_value());

    t->CBXBanco->setCurrentIndex(t->CBXBanco->findText(QStringLiteral("OUTRO | 999 | 0002 | 77777")));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Esse Banco não está disponível para emitir o Boleto!!!"));
    // No number may appear for a bank whose keys are not computed, and conta() stays empty, which
    // keeps an issue from starting.
    EXPECT_TRUE(t->edtNossoNum->text().isEmpty());
    EXPECT_FALSE(t->conta().has_value());
}

// The slip of rows marked in a list another workstation changed before the click (it issued, through
// the same issue, a slip for 1001-3): refused naming it, nothing stored, no preview, the other
// slip's link kept.
TEST_F(EmissaoProprio, SlipFromAListAnotherStationChangedIsRefusedByName)
{
    tresParcelas();
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->grade->listados(), 3);
    // Rows 0 and 2 are 1001-1 and 1001-3, worth 100,00 + 25,50 = 125,50. Only the second is taken
    // by the other station.
    duploCliqueLinha(t->grade->SGConsulta, 0);
    duploCliqueLinha(t->grade->SGConsulta, 2);
    ASSERT_EQ(t->edtValor->text(), QStringLiteral("125,50"));

    outraEstacao([](const QSqlDatabase& outra) {
        const auto conta = leContaBoleto(outra, 237, QStringLiteral("12345"));
        const auto parcelas = parcelasAbertas(outra, 10, QDate(2026, 1, 1), QDate(2026, 12, 31));
        // The other station goes through the real issue, so number 123 and the instalment's link
        // are stored just as a second user would leave them.
        EmissaoBoleto(outra, TfrmConfigBoleto::calculoPadrao(), 8)
            .emite({*conta, 10, {parcelas[2]}, false, {}, QDate(2026, 6, 10), QDate(2026, 3, 16), {}});
    });
    mensagens().limpa();
    const auto modelo = zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("boleto_lista_mudou.png"));
    EXPECT_EQ(modelo, nullptr);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Não foi possível salvar os dados. Motivo: Desde que a lista foi carregada, em outra "
                                         "estação: a parcela 1001-3 do lançamento 1001 recebeu o boleto 00000000123. Nada "
                                         "foi gravado: liste as parcelas novamente.")});
    EXPECT_EQ(linhasBoleto(), QStringList{QStringLiteral("00000000123|1001|1001-3|2550|2026-06-10|10")});
    // 1001-1 was still free, but it stays unlinked as well: the request is refused as a whole and
    // not cut down to the rows still open.
    EXPECT_EQ(boletosDasParcelas(), (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("00000000123")}));
    EXPECT_EQ(contador(), 123);
}

// The loose slip's amount as the user types it and leaves it: the largest a slip carries is shown,
// written and read back whole; a malformed one is refused naming the field and nothing is printed or written.
TEST_F(EmissaoProprio, ValorDoAvulsoDigitadoGravadoInteiroOuRecusado)
{
    tresParcelas();
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    t->ckAvulso->setChecked(true);
    t->DtVencimento->setFocus();
    t->DtVencimento->setText(QStringLiteral("20/04/2026"));
    t->edtNumDoc->setFocus();
    zv::teste::processa();
    // The refused text comes first on purpose: the query below looks for any loose slip, so one
    // stored earlier would make the refused case fail. The accepted value is the largest that fits
    // the ten digits of the barcode, 9999999999 cents.
    const struct {
        const char* digitado;
        const char* mostrado;
        bool recusado;
    } casos[] = {{"250,,00", "250,,00", true}, {"99999999,99", "99.999.999,99", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens().limpa();
        t->edtValor->setFocus(Qt::TabFocusReason);
        t->edtValor->selectAll();
        zv::teste::digita(t->edtValor, QString::fromLatin1(c.digitado));
        // Leaving the field formats a valid amount with thousand separators, while a malformed one
        // stays as typed so the user can correct it.
        zv::teste::tecla(t->edtValor, Qt::Key_Tab);
        zv::teste::processa();
        EXPECT_EQ(t->edtValor->text(), QString::fromLatin1(c.mostrado));
        const auto modelo = zv::teste::previa([&] { t->btnImprimir->click(); }, QStringLiteral("boleto_avulso_valor.png"));
        const QVariant gravado = um(QStringLiteral("SELECT Valor FROM Boleto WHERE dsLancamento = 'Avulso'"));
        if (c.recusado) {
            EXPECT_EQ(modelo, nullptr);
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("\"250,,00\" não é um valor válido no campo \"Valor(R$)\". Digite o "
                                                           "valor com vírgula nos centavos, por exemplo 1.234,56."));
            // The focus goes back to the amount, the field that the message names.
            EXPECT_EQ(QApplication::focusWidget(), t->edtValor);
            EXPECT_FALSE(gravado.isValid() && !gravado.isNull());
        } else {
            ASSERT_NE(modelo, nullptr) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
            // Compared as currency and not as text, so the check is on the amount stored and not
            // on how the database writes it.
            EXPECT_EQ(zv::Currency::deVariant(gravado), zv::Currency::deTexto(QString::fromLatin1(c.mostrado)));
            EXPECT_TRUE(modelo->textos().join(u' ').contains(QString::fromLatin1(c.mostrado)))
                << modelo->textos().join(u' ').toStdString();
        }
    }
}
