#include "TesteBoletos.h"
#include "NomeadosTeste.h"
#include "domain/boleto/NEGBanco.h"
#include "domain/boleto/NEGParcela.h"
#include "domain/pessoas/NEGCliente.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/FuncoesRede.h"
#include "platform/core/Erro.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/remessa/EmissaoBoletoACBR.h"
#include "slips/remessa/FormBoletoACBR.h"
#include "slips/remessa/PaginaConsultaACBR.h"
#include "slips/retorno/PaginaBaixaAutomatica.h"
#include "slips/retorno/PaginaRetorno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace zv::boletos;

// The slip-pack screen over an Itaú (341) account with counters at 0, customer 10 with an address
// and CPF, and two receivable documents of one instalment each: 2001 (100,00) and 2002 (50,00).
class TesteRemessa : public TesteBoletos {
protected:
    void SetUp() override
    {
        TesteBoletos::SetUp();
        sql(QStringLiteral("UPDATE Configuracao SET dsLogradouro = 'RUA A', dsNumero = '10', dsBairro = 'CENTRO', "
                           "dsCEP = '49000000', dsEmail = 'contato@lojamodelo.com.br' WHERE cdConfiguracao = 1"));
        sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, LocalPgt, Aceite, Carteira, nmCliente, Instrucoes, ContaCorrente, "
                           "AgenciaCedente, Especie, cdAgencia, cdMoeda, NossoNumero, sequencialRemessa, vlJuros, vlMulta, "
                           "semRegistro, diasBaixa, GeraRemessa, nrLayoutBoleto) VALUES (341, 'ITAU', "
                           "'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', 'N', '109', 'LOJA MODELO LTDA', 'NÃO RECEBER APÓS 30 DIAS', "
                           "'123457', '0057', 'DM', '0057', '9', 0, 0, 0.33, 2, 1, 30, 1, 0)"));
        sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, ativo) VALUES (60, 341, '123457', 57, 1)"));
        cliente(10, QStringLiteral("MARIA DA SILVA"));
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (10, '12345678909')"));
        sql(QStringLiteral("UPDATE Pessoa SET Existir = 'F' WHERE cdPessoa = 10"));
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa) VALUES (10)"));
        documento(QStringLiteral("2001"), 10, {{"100", QDate(2026, 4, 10)}});
        documento(QStringLiteral("2002"), 10, {{"50", QDate(2026, 4, 20)}});
        TNEGBoleto::ganchos().visualiza = [this](zv::rel::Relatorio&) {
            ++previas;
            return true;
        };
        TNEGBoleto::ganchos().abrePasta = [this](const QString& p) { pastas << p; };
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    void TearDown() override
    {
        TNEGBoleto::restauraGanchos();
        TesteBoletos::TearDown();
    }

    TFormBoletoACBR* abre()
    {
        auto* t = abreItem<TFormBoletoACBR>("MiBoletos3", 48, QStringLiteral("0"));
        if (!t)
            return nullptr;
        t->DTInicial->setDate(QDate(2026, 1, 1));
        t->DTFinal->setDate(QDate(2026, 12, 31));
        return t;
    }
    // Chooses customer 10 and marks the instalment of `lancamento`.
    void marca(TFormBoletoACBR* t, const QString& lancamento)
    {
        t->CbxCliente->setCurrentIndex(t->CbxCliente->findText(QStringLiteral("MARIA DA SILVA | 10")));
        t->CbxClienteChange();
        for (int i = 0; i < t->SGConsulta->rowCount(); ++i)
            if (t->SGConsulta->item(i, 1)->text() == lancamento)
                t->SGConsultaDblClick(i);
    }
    QStringList arquivos(const QString& pasta)
    {
        QStringList r;
        QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(pasta).relativeFilePath(it.next());
        r.sort();
        return r;
    }
    // The "Consulta" page listing the account's slips of the year.
    TPaginaConsultaACBR* listaBoletos(TFormBoletoACBR* t)
    {
        t->pcDados->setCurrentIndex(1);
        auto* c = t->pgConsulta;
        c->CbxBancoConsulta->setCurrentIndex(0);
        c->dtInicialPesq->setDate(QDate(2026, 1, 1));
        c->dtFinalPesq->setDate(QDate(2026, 12, 31));
        c->ListaBoletosEmitidos();
        return c;
    }
    QString raizBoletos() { return QDir::cleanPath(TNEGBoleto::PastaRemessa(QStringLiteral("341")) + QStringLiteral("/../..")); }
    int conta(const char* tabela) { return um(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).toInt(); }
    // "&Imprimir" with the slip of `lancamento` marked.
    void emite(TFormBoletoACBR* t, const QString& lancamento)
    {
        marca(t, lancamento);
        t->btnImprimir->click();
    }

    int previas = 0;
    QStringList pastas;
};

TEST_F(TesteRemessa, TwoIssuesRemittanceReturnAndSettlement)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->bancoEmissao().has_value());
    EXPECT_EQ(t->bancoEmissao()->numeroBanco(), QStringLiteral("341"));
    EXPECT_EQ(t->EdtCfgNumeroBanco->text(), QStringLiteral("341"));
    EXPECT_TRUE(t->CkbGerarRemessa->isEnabled());
    t->CkbGerarRemessa->setChecked(false);

    marca(t, QStringLiteral("2001"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t->EdtNumDocumento->text(), QStringLiteral("2001-1"));
    EXPECT_EQ(t->EdtDataVencimento->date(), QDate(2026, 4, 10));
    zv::teste::foto(t, QStringLiteral("boletos_remessa_sacado.png"));
    t->btnImprimir->click();
    emite(t, QStringLiteral("2002"));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();

    const QStringList boletos = coluna(QStringLiteral("SELECT NumBoleto FROM Boleto ORDER BY cdBoleto"));
    ASSERT_EQ(boletos.size(), 2);
    EXPECT_EQ(boletos[1].toLongLong(), boletos[0].toLongLong() + 1);
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsBoleto FROM Parcela ORDER BY dsLancamento")), boletos);
    EXPECT_EQ(coluna(QStringLiteral("SELECT COALESCE(gerouArquivoRemessa, 0) FROM Boleto ORDER BY cdBoleto")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(previas, 2);
    const QStringList pdfs = arquivos(raizBoletos() + QStringLiteral("/PDF"));
    ASSERT_EQ(pdfs.size(), 2);
    for (const QString& pdf : pdfs)
        EXPECT_TRUE(pdf.startsWith(QStringLiteral("04-2026/MARIA DA SILVA "))) << pdf.toStdString();

    // "R&emessa" of the whole list: one file, the slips marked remitted, the sequence up by one.
    auto* c = listaBoletos(t);
    ASSERT_EQ(c->SGListados->rowCount(), 2);
    zv::teste::foto(t, QStringLiteral("boletos_remessa_consulta.png"));
    c->SGListados->setCurrentCell(0, 0);
    mensagens().responde({true});
    mensagens().responde({zv::Mensagens::Botao::Nao});
    c->btnRemessa->click();
    const QStringList remessas = arquivos(TNEGBoleto::PastaRemessa(QStringLiteral("341")));
    EXPECT_EQ(remessas, QStringList{QStringLiteral("1.rem")});
    EXPECT_EQ(um(QStringLiteral("SELECT sequencialRemessa FROM Banco WHERE cdBanco = 341")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto WHERE gerouArquivoRemessa = 1")).toInt(), 2);
    EXPECT_EQ(c->SGListados->rowCount(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Objetivo da remessa: Remessa Registrar%'")).toInt(), 1);

    // The bank's return lists both as paid ("06"); loading it twice stores each record once.
    t->pcDados->setCurrentIndex(2);
    TPaginaRetorno::escolheArquivo() = [](QWidget*) { return QStringLiteral(ZV_DADOS_TESTE "/retorno-341.ret"); };
    t->pgRetorno->CbxBancoRetorno->setCurrentIndex(0);
    t->pgRetorno->CbxBancoRetornoChange();
    t->pgRetorno->BitBtn1->click();
    t->pgRetorno->BitBtn1->click();
    ASSERT_EQ(t->pgRetorno->SgRetorno->rowCount(), 3);
    EXPECT_EQ(conta("Retorno"), 3);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Retorno WHERE cdPessoa = 10 AND ocorrencia LIKE '06%'")).toInt(), 2);
    zv::teste::foto(t, QStringLiteral("boletos_remessa_retorno.png"));

    // "&Baixar": both settled on the worker, summary 2 settled and none failed.
    t->pcDados->setCurrentIndex(4);
    auto* b = t->pgBaixa;
    b->CbnmBanco->setCurrentIndex(0);
    permite(26, QStringLiteral("B"));
    mensagens().limpa();
    mensagens().responde({true});
    b->BtnBaixar->click();
    EXPECT_FALSE(TPaginaBaixaAutomatica::ociosa());
    b->esperaFim();
    EXPECT_TRUE(TPaginaBaixaAutomatica::ociosa());
    EXPECT_EQ(b->ultimoResumo().baixados, 2);
    EXPECT_EQ(b->ultimoResumo().erroNaBaixa + b->ultimoResumo().falhas, 0);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Baixa finalizada.\nBoletos baixados: 2\nBoletos não baixados: 0")));
    EXPECT_EQ(conta("Recibo"), 2);
    EXPECT_EQ(conta("IteRecibo"), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Caixa WHERE dsExtenso = 'Dupl Banco' AND dsCaixa = 'Recebimento de Contas'")).toInt(), 2);
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsHistorico FROM MovConta ORDER BY cdlancto")),
              (QStringList{QStringLiteral("Baixa Boleto Número: 00000001"), QStringLiteral("Baixa Boleto Número: 00000002")}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Retorno WHERE dsPago = 1")).toInt(), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dtPagamento IS NULL")).toInt(), 0);
    b->RGBoletoBaixa->setItemIndex(0);
    b->ListaBaixaAutomatica();
    zv::teste::foto(t, QStringLiteral("boletos_remessa_baixa.png"));
    t->fecha();
}

TEST_F(TesteRemessa, AFailedIssueKeepsNothingAndPrintsNothing)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    // Without a marked instalment nothing is issued.
    t->btnImprimir->click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Nenhuma parcela selecionada.")));

    recusa(QStringLiteral("Parcela"), QStringLiteral("UPDATE"));
    mensagens().limpa();
    emite(t, QStringLiteral("2001"));
    EXPECT_EQ(mensagens().textos().size(), 1);
    EXPECT_EQ(conta("Boleto"), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT NossoNumero FROM Banco WHERE cdBanco = 341")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Impress%'")).toInt(), 0);
    EXPECT_EQ(previas, 0);
    EXPECT_TRUE(arquivos(raizBoletos() + QStringLiteral("/PDF")).isEmpty());
    EXPECT_TRUE(t->btnImprimir->isEnabled());
    t->fecha();
}

TEST_F(TesteRemessa, ARemittanceThatCannotBeWrittenLeavesTheSlipsToRemit)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->CkbGerarRemessa->setChecked(false);
    emite(t, QStringLiteral("2001"));
    ASSERT_EQ(conta("Boleto"), 1);
    // A file where the bank's remittance folder should be: the file cannot be written.
    QDir().mkpath(QFileInfo(TNEGBoleto::PastaRemessa(QStringLiteral("341"))).path());
    QFile bloqueio(TNEGBoleto::PastaRemessa(QStringLiteral("341")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    auto* c = listaBoletos(t);
    ASSERT_EQ(c->SGListados->rowCount(), 1);
    c->SGListados->setCurrentCell(0, 0);
    mensagens().limpa();
    mensagens().responde({true});
    mensagens().responde({zv::Mensagens::Botao::Nao});
    c->btnRemessa->click();
    ASSERT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(mensagens().textos().last().startsWith(QStringLiteral("Erro ao gerar arquivo de remessa.")));
    EXPECT_EQ(um(QStringLiteral("SELECT COALESCE(gerouArquivoRemessa, 0) FROM Boleto")).toInt(), 0);
    EXPECT_EQ(c->SGListados->rowCount(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Objetivo%'")).toInt(), 0);

    // "<< TODOS >>" is refused before anything is asked.
    c->CbxBancoConsulta->setCurrentIndex(c->CbxBancoConsulta->count() - 1);
    c->ListaBoletosEmitidos();
    c->SGListados->setCurrentCell(0, 0);
    mensagens().limpa();
    c->btnRemessa->click();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um banco!")});
    t->fecha();
}

TEST_F(TesteRemessa, ProtestGoesWithTheChosenSlipOnlyAndClosingWaitsForTheSettlement)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->CkbGerarRemessa->setChecked(false);
    emite(t, QStringLiteral("2001"));
    emite(t, QStringLiteral("2002"));
    ASSERT_EQ(conta("Boleto"), 2);
    auto* c = listaBoletos(t);
    ASSERT_EQ(c->SGListados->rowCount(), 2);
    c->CbxOcorrenciaReimprimir->setCurrentIndex(OcorrenciaRemessaProtestar);
    Q_EMIT c->CbxOcorrenciaReimprimir->activated(OcorrenciaRemessaProtestar);
    EXPECT_TRUE(c->EdtDiasProtesto->isVisibleTo(c));
    c->EdtDiasProtesto->setText(QStringLiteral("5"));
    // The chosen slip alone ("Sim"): protested 5 days, remitted; the other stays to remit.
    c->SGListados->setCurrentCell(1, 0);
    const QString escolhido = c->SGListados->item(1, 0)->text();
    mensagens().responde({true});
    mensagens().responde({zv::Mensagens::Botao::Sim});
    c->btnRemessa->click();
    EXPECT_EQ(coluna(QStringLiteral("SELECT NumBoleto || '|' || COALESCE(protestar, 0) || '|' || COALESCE(qtdDiasProtesto, 0) || '|' || "
                                    "COALESCE(gerouArquivoRemessa, 0) FROM Boleto WHERE gerouArquivoRemessa = 1")),
              QStringList{escolhido + QStringLiteral("|1|5|1")});
    EXPECT_EQ(pastas.size(), 1);
    ASSERT_EQ(c->SGListados->rowCount(), 1);
    // The whole list with "Remessa Protestar": no protest terms.
    c->SGListados->setCurrentCell(0, 0);
    mensagens().responde({true});
    mensagens().responde({zv::Mensagens::Botao::Nao});
    c->btnRemessa->click();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto WHERE gerouArquivoRemessa = 1")).toInt(), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto WHERE protestar = 1")).toInt(), 1);

    // A pass running when the screen closes: closing waits for its end.
    t->pcDados->setCurrentIndex(2);
    TPaginaRetorno::escolheArquivo() = [](QWidget*) { return QStringLiteral(ZV_DADOS_TESTE "/retorno-341.ret"); };
    t->pgRetorno->CbxBancoRetorno->setCurrentIndex(0);
    t->pgRetorno->CbxBancoRetornoChange();
    t->pgRetorno->BitBtn1->click();
    t->pcDados->setCurrentIndex(4);
    t->pgBaixa->CbnmBanco->setCurrentIndex(0);
    permite(26, QStringLiteral("B"));
    mensagens().responde({true});
    t->pgBaixa->BtnBaixar->click();
    t->fecha();
    zv::teste::processa();
    EXPECT_TRUE(TPaginaBaixaAutomatica::ociosa());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Retorno WHERE dsPago = 1")).toInt(), 2);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Baixa finalizada.\nBoletos baixados: 2\nBoletos não baixados: 0")));
}

TEST_F(TesteRemessa, TheEmailStepSaysWhyNothingWasSent)
{
    EstadoLogin().ambienteNFe = 1;
    struct Internet {
        bool antes = InternetConectada().exchange(true);
        ~Internet() { InternetConectada() = antes; }
    } internet;
    documento(QStringLiteral("2003"), 10, {{"30", QDate(2026, 4, 30)}});
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->CkbGerarRemessa->setChecked(false);
    marca(t, QStringLiteral("2001"));
    t->EdtEmail->setText(QStringLiteral("maria@exemplo.com.br"));
    t->CkbSalvarPdf->setChecked(false);
    t->btnImprimir->click();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Email não enviado: o PDF do boleto não foi encontrado!")});
    // With the PDF but no relay account configured: nothing sent, and said so; the slip stays issued.
    mensagens().limpa();
    marca(t, QStringLiteral("2002"));
    t->EdtEmail->setText(QStringLiteral("maria@exemplo.com.br"));
    t->CkbSalvarPdf->setChecked(true);
    t->btnImprimir->click();
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Email não enviado: a conta de envio de email dos boletos não está configurada!")});
    EXPECT_EQ(conta("Boleto"), 2);
    // A workstation whose login found no internet: nothing sent, and said so.
    mensagens().limpa();
    InternetConectada() = false;
    marca(t, QStringLiteral("2003"));
    t->EdtEmail->setText(QStringLiteral("maria@exemplo.com.br"));
    t->btnImprimir->click();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Email não enviado: não há conexão com a internet!")});
    EXPECT_EQ(conta("Boleto"), 3);
    t->fecha();
}

TEST_F(TesteRemessa, ALooseSlipTouchesNoInstalment)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->CkbGerarRemessa->setChecked(false);
    t->RGBoleto->setItemIndex(1);
    t->RGBoletoClick();
    EXPECT_FALSE(t->SGConsulta->isEnabled());
    EXPECT_TRUE(t->EdtValor->isEnabled());
    // Without a customer the slip is refused before anything is stored.
    t->btnImprimir->click();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione o cliente que receberá o boleto!")});
    t->CbxCliente->setCurrentIndex(t->CbxCliente->findText(QStringLiteral("MARIA DA SILVA | 10")));
    t->CbxClienteChange();
    EXPECT_EQ(t->SGConsulta->rowCount(), 0);
    t->EdtNumDocumento->setText(QStringLiteral("SERV-77"));
    t->EdtValor->setText(QStringLiteral("80,00"));
    t->EdtDataVencimento->setDate(QDate(2026, 4, 30));
    mensagens().limpa();
    t->btnImprimir->click();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento || '|' || NumDocumento || '|' || CAST(CAST(Valor AS INTEGER) AS VARCHAR(10)) "
                                    "FROM Boleto")),
              QStringList{QStringLiteral("Avulso|SERV-77|80")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsBoleto IS NOT NULL")).toInt(), 0);
    t->fecha();
}

// A loose slip for a customer another station deleted after the screen listed him: refused naming
// him, nothing stored, no number of the account spent.
TEST_F(TesteRemessa, ALooseSlipForACustomerDeletedMeanwhileIsRefused)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the customer's instalments
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->CkbGerarRemessa->setChecked(false);
    t->RGBoleto->setItemIndex(1);
    t->RGBoletoClick();
    t->CbxCliente->setCurrentIndex(t->CbxCliente->findText(QStringLiteral("MARIA DA SILVA | 10")));
    t->CbxClienteChange();
    t->EdtNumDocumento->setText(QStringLiteral("SERV-77"));
    t->EdtValor->setText(QStringLiteral("80,00"));
    t->EdtDataVencimento->setDate(QDate(2026, 4, 30));
    outraEstacao([](const QSqlDatabase& outra) { zv::db::executa(outra, QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 10")); });
    mensagens().limpa();
    t->btnImprimir->click();
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("O cliente 10 - MARIA DA SILVA foi excluído em outra estação. Nada foi gravado: o boleto não "
                                         "foi emitido.")});
    EXPECT_EQ(conta("Boleto"), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT NossoNumero FROM Banco WHERE cdBanco = 341")).toInt(), 0);
    t->fecha();
}

// An account that may not issue here, chosen after one that may: the box is left empty and the
// slip goes out on neither account, never on the one chosen before.
TEST_F(TesteRemessa, AnAccountRefusedAfterAnotherIssuesOnNeither)
{
    sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, Carteira, ContaCorrente, cdAgencia, cdMoeda, NossoNumero, semRegistro, "
                       "GeraRemessa) VALUES (237, 'BRADESCO', '09', '12345', '1234', '9', 0, 0, 1)"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    const auto escolhe = [&](const QString& nome) {
        const int i = t->CBXBanco->findText(nome, Qt::MatchStartsWith);
        t->CBXBanco->setCurrentIndex(i);
        Q_EMIT t->CBXBanco->activated(i);
    };
    escolhe(QStringLiteral("ITAU"));
    ASSERT_TRUE(t->bancoEmissao().has_value());
    mensagens().limpa();
    escolhe(QStringLiteral("BRADESCO"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não é possível gerar boletos com registro para esse banco!"));
    EXPECT_EQ(t->CBXBanco->currentIndex(), -1);

    emite(t, QStringLiteral("2001"));
    EXPECT_EQ(conta("Boleto"), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT NossoNumero FROM Banco WHERE cdBanco = 341")).toInt(), 0);
    EXPECT_TRUE(mensagens().ultimo().endsWith(QStringLiteral("Selecione um banco!"))) << mensagens().ultimo().toStdString();
    t->fecha();
}

// What this workstation's screen shows and does as its user does it: the customer chosen from the
// keyboard, rows marked and unmarked by double clicks, the buttons clicked.
class ListaRemessa : public TesteRemessa {
protected:
    // The customer chosen again lists the instalments again.
    void escolheCliente(TFormBoletoACBR* t)
    {
        t->CbxCliente->setCurrentIndex(-1);
        t->CbxCliente->setFocus();
        zv::teste::tecla(t->CbxCliente, Qt::Key_Down);
        ASSERT_EQ(t->CbxCliente->currentText(), QStringLiteral("MARIA DA SILVA | 10"));
    }
    void duploCliqueParcela(TFormBoletoACBR* t, const QString& lancamento)
    {
        for (int i = 0; i < t->SGConsulta->rowCount(); ++i)
            if (t->SGConsulta->item(i, 1)->text() == lancamento)
                duploCliqueLinha(t->SGConsulta, i);
    }
    // Another workstation issues, through the same issue, the slip of the instalment of `lancamento`.
    void outraEstacaoEmite(const QString& lancamento, const char* valor)
    {
        outraEstacao([&](const QSqlDatabase& outra) {
            PedidoBoletoACBR p;
            p.banco = TNEGBanco::getBancoDaConta(outra, QStringLiteral("341"), QStringLiteral("123457"));
            p.cliente = TNEGCliente::getCliente(10, false);
            p.dtDocumento = p.dtProcessamento = QDate(2026, 3, 16);
            p.dtVencimento = QDate(2026, 4, 30);
            p.parcelas = TNegParcela::getParcelas(outra, *p.cliente, QDate(2026, 1, 1), QDate(2026, 12, 31), TTipoParcela::tpReceber);
            for (TParcela& x : p.parcelas)
                x.setselecionadaParaBoleto(x.lancamento() == lancamento);
            p.numeroDocumento = lancamento + QStringLiteral("-1");
            p.lancamento = lancamento;
            p.valor = r(valor);
            emiteBoleto(outra, p, 8);
        });
    }
    // Back to no slip issued: each case of a table starts from the same store.
    void semBoletos()
    {
        sql(QStringLiteral("DELETE FROM Boleto"));
        sql(QStringLiteral("UPDATE Parcela SET dsBoleto = NULL"));
        sql(QStringLiteral("UPDATE Banco SET NossoNumero = 0"));
    }
    QStringList boletos()
    {
        return coluna(QStringLiteral("SELECT NumBoleto || '|' || dsLancamento || '|' || NumDocumento || '|' || "
                                     "CAST(CAST(Valor AS INTEGER) AS VARCHAR(10)) || '|' || COALESCE(gerouArquivoRemessa, 0) "
                                     "FROM Boleto ORDER BY cdBoleto"));
    }
    QStringList boletosDasParcelas()
    {
        return coluna(QStringLiteral("SELECT dsLancamento || '|' || COALESCE(dsBoleto, '-') FROM Parcela ORDER BY dsLancamento"));
    }
};

// The pack issued from a list another workstation changed before the click (it issued a slip for
// 2001 and settled 2002): refused naming both, nothing issued, the other slip's link kept, the
// account's counter where the other issue left it.
TEST_F(ListaRemessa, ASlipFromAListAnotherStationChangedIsRefusedByNameAndNothingIsIssued)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    escolheCliente(t);
    ASSERT_EQ(t->SGConsulta->rowCount(), 2);
    duploCliqueParcela(t, QStringLiteral("2001"));
    duploCliqueParcela(t, QStringLiteral("2002"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("150,00"));

    outraEstacaoEmite(QStringLiteral("2001"), "100");
    outraEstacaoQuita(QStringLiteral("2002-1"));
    ASSERT_EQ(boletos(), QStringList{QStringLiteral("00000001|2001|2001-1|100|0")});
    mensagens().limpa();
    zv::teste::clica(t->btnImprimir);

    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Desde que a lista foi carregada, em outra estação: a parcela 2001-1 do lançamento 2001 "
                                         "recebeu o boleto 00000001; a parcela 2002-1 do lançamento 2002 foi baixada. "
                                         "Nada foi gravado: liste as parcelas novamente.")});
    EXPECT_EQ(boletos(), QStringList{QStringLiteral("00000001|2001|2001-1|100|0")});
    EXPECT_EQ(boletosDasParcelas(), (QStringList{QStringLiteral("2001|00000001"), QStringLiteral("2002|-")}));
    EXPECT_EQ(um(QStringLiteral("SELECT NossoNumero FROM Banco WHERE cdBanco = 341")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Impress%' AND cdUsuario = 7")).toInt(), 0);
    EXPECT_EQ(previas, 0);
    EXPECT_TRUE(t->btnImprimir->isEnabled());

    // Listed again, the open instalment alone is offered, with its slip; it is issued again only
    // after the question.
    escolheCliente(t);
    ASSERT_EQ(t->SGConsulta->rowCount(), 1);
    EXPECT_EQ(t->SGConsulta->item(0, 10)->text(), QStringLiteral("00000001"));
    t->fecha();
}

// Unmarking a row takes its document and launch off the slip: the slip carries those of the last
// row marked among the rows still marked, and only their value.
TEST_F(ListaRemessa, UnmarkingTheLastMarkedRowGivesTheSlipTheDocumentOfTheRowsStillMarked)
{
    struct Caso {
        QStringList cliques;  // double clicks by launch, in order
        QString boleto;       // launch | document | value of the slip stored
        QStringList parcelas; // launch | slip of each instalment
    };
    const Caso casos[] = {
        {{QStringLiteral("2001"), QStringLiteral("2002"), QStringLiteral("2002")}, QStringLiteral("2001|2001-1|100"),
         {QStringLiteral("2001|00000001"), QStringLiteral("2002|-")}},
        {{QStringLiteral("2002"), QStringLiteral("2001"), QStringLiteral("2001")}, QStringLiteral("2002|2002-1|50"),
         {QStringLiteral("2001|-"), QStringLiteral("2002|00000001")}},
    };
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        semBoletos();
        escolheCliente(t);
        for (const QString& l : c.cliques)
            duploCliqueParcela(t, l);
        mensagens().limpa();
        zv::teste::clica(t->btnImprimir);
        EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento || '|' || NumDocumento || '|' || CAST(CAST(Valor AS INTEGER) AS VARCHAR(10)) "
                                        "FROM Boleto")),
                  QStringList{c.boleto})
            << c.cliques.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(boletosDasParcelas(), c.parcelas) << c.cliques.join(QLatin1Char(',')).toStdString();
    }
    t->fecha();
}

// The remittance of the listed slips after another workstation remitted one of them: refused
// naming it, no file, the sequence and the other slip's mark untouched, no event.
TEST_F(ListaRemessa, ARemittanceOfSlipsAnotherStationRemittedMeanwhileIsRefusedByName)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    emite(t, QStringLiteral("2001"));
    emite(t, QStringLiteral("2002"));
    auto* c = listaBoletos(t);
    ASSERT_EQ(c->SGListados->rowCount(), 2);

    outraEstacao([](const QSqlDatabase& outra) {
        zv::db::executa(outra, QStringLiteral("UPDATE Boleto SET gerouArquivoRemessa = 1 WHERE NumBoleto = '00000001'"));
    });
    c->SGListados->setCurrentCell(0, 0);
    mensagens().limpa();
    mensagens().responde({true});
    mensagens().responde({zv::Mensagens::Botao::Nao});
    zv::teste::clica(c->btnRemessa);

    ASSERT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(mensagens().ultimo().endsWith(QStringLiteral("Desde que a lista foi carregada, em outra estação: o boleto 00000001 "
                                                             "já foi enviado em remessa. Nada foi gravado: liste os boletos novamente.")))
        << mensagens().ultimo().toStdString();
    EXPECT_TRUE(arquivos(TNEGBoleto::PastaRemessa(QStringLiteral("341"))).isEmpty());
    EXPECT_EQ(um(QStringLiteral("SELECT sequencialRemessa FROM Banco WHERE cdBanco = 341")).toInt(), 0);
    EXPECT_EQ(boletos(), (QStringList{QStringLiteral("00000001|2001|2001-1|100|1"), QStringLiteral("00000002|2002|2002-1|50|0")}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Objetivo%'")).toInt(), 0);
    // Listed again: the slip still to remit goes alone.
    EXPECT_EQ(c->SGListados->rowCount(), 1);
    c->SGListados->setCurrentCell(0, 0);
    mensagens().responde({true});
    mensagens().responde({zv::Mensagens::Botao::Nao});
    zv::teste::clica(c->btnRemessa);
    EXPECT_EQ(boletos(), (QStringList{QStringLiteral("00000001|2001|2001-1|100|1"), QStringLiteral("00000002|2002|2002-1|50|1")}));
    EXPECT_EQ(arquivos(TNEGBoleto::PastaRemessa(QStringLiteral("341"))), QStringList{QStringLiteral("1.rem")});
    t->fecha();
}

// Deleting a listed slip that another workstation deleted or remitted meanwhile: refused naming
// it, nothing deleted, no event.
TEST_F(ListaRemessa, DeletingASlipAnotherStationDeletedOrRemittedMeanwhileIsRefused)
{
    struct Caso {
        const char* outra;  // the other workstation's step on slip 00000001
        const char* motivo; // what the refusal says of it
        int restam;         // slips left
    };
    const Caso casos[] = {
        {"DELETE FROM Boleto WHERE NumBoleto = '00000001'", "o boleto 00000001 foi excluído", 1},
        {"UPDATE Boleto SET gerouArquivoRemessa = 1 WHERE NumBoleto = '00000001'", "o boleto 00000001 já foi enviado em remessa", 2},
    };
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    for (const Caso& caso : casos) {
        semBoletos();
        t->pcDados->setCurrentIndex(0);
        emite(t, QStringLiteral("2001"));
        emite(t, QStringLiteral("2002"));
        auto* c = listaBoletos(t);
        ASSERT_EQ(c->SGListados->rowCount(), 2);
        outraEstacao([&](const QSqlDatabase& outra) { zv::db::executa(outra, QString::fromUtf8(caso.outra)); });
        c->SGListados->setCurrentCell(0, 0);
        mensagens().limpa();
        mensagens().responde({true});
        zv::teste::clica(c->BtnMdExcluir);
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Tem certeza que deseja excluir o boleto de n° 00000001?")));
        EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("Desde que a lista foi carregada, em outra estação: ")
                                                  + QString::fromUtf8(caso.motivo)
                                                  + QStringLiteral(". Nada foi excluído: liste os boletos novamente.")))
            << mensagens().ultimo().toStdString();
        EXPECT_EQ(conta("Boleto"), caso.restam) << caso.outra;
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Exclus%'")).toInt(), 0) << caso.outra;
    }
    t->fecha();
}

// The issue's own remittance comes after the print: a slip another workstation deleted while its
// print was on the screen gets no remittance file, and the user is told why.
TEST_F(ListaRemessa, TheIssuesRemittanceOfASlipAnotherStationDeletedDuringItsPrintIsRefused)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    zv::teste::clica(t->CkbGerarRemessa);
    ASSERT_TRUE(t->CkbGerarRemessa->isChecked());
    TNEGBoleto::ganchos().visualiza = [this](zv::rel::Relatorio&) {
        ++previas;
        outraEstacao([](const QSqlDatabase& outra) { zv::db::executa(outra, QStringLiteral("DELETE FROM Boleto")); });
        return true;
    };
    escolheCliente(t);
    duploCliqueParcela(t, QStringLiteral("2001"));
    mensagens().limpa();
    zv::teste::clica(t->btnImprimir);
    EXPECT_EQ(previas, 1);
    ASSERT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(mensagens().ultimo().endsWith(QStringLiteral("Desde a emissão, em outra estação: o boleto 00000001 foi excluído. "
                                                             "O arquivo de remessa não foi gerado.")))
        << mensagens().ultimo().toStdString();
    EXPECT_TRUE(arquivos(TNEGBoleto::PastaRemessa(QStringLiteral("341"))).isEmpty());
    EXPECT_EQ(um(QStringLiteral("SELECT sequencialRemessa FROM Banco WHERE cdBanco = 341")).toInt(), 0);
    t->fecha();
}

// A name typed over the chosen customer, as the clerk types it and leaves the box, then clicks the
// slip's button: the entry the typing completes to lists her instalments and her address and takes
// the loose slip; a name of nobody lists nothing, leaves no address to mail to and the slip is
// refused with nothing stored (the customer chosen before stayed behind the typed text and took the
// slip, mailed to her address).
TEST_F(ListaRemessa, NomeDigitadoSobreOClienteEscolhido)
{
    sql(QStringLiteral("UPDATE Pessoa SET dsEmailNFe = 'maria@exemplo.com.br' WHERE cdPessoa = 10"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->CkbGerarRemessa->setChecked(false);
    struct Caso {
        const char* digitado;
        bool maria; // the typing names her: her instalments, her address and the loose slip
    };
    for (const Caso& c : {Caso{"MARIA", true}, Caso{"OUTRA PESSOA", false}}) {
        SCOPED_TRACE(c.digitado);
        semBoletos();
        t->RGBoleto->setItemIndex(0);
        t->RGBoletoClick();
        escolheCliente(t);
        ASSERT_EQ(t->SGConsulta->rowCount(), 2);
        ASSERT_EQ(t->EdtEmail->text(), QStringLiteral("maria@exemplo.com.br"));
        zv::teste::digitaSobre(t->CbxCliente, QString::fromUtf8(c.digitado));
        zv::teste::clicaComMouse(t->EdtNumDocumento);
        EXPECT_EQ(t->SGConsulta->rowCount(), c.maria ? 2 : 0);
        EXPECT_EQ(t->EdtEmail->text(), c.maria ? QStringLiteral("maria@exemplo.com.br") : QString());

        t->RGBoleto->setItemIndex(1);
        t->RGBoletoClick();
        t->EdtNumDocumento->setText(QStringLiteral("SERV-77"));
        t->EdtValor->setText(QStringLiteral("80,00"));
        t->EdtDataVencimento->setDate(QDate(2026, 4, 30));
        mensagens().limpa();
        zv::teste::clicaComMouse(t->btnImprimir);
        if (c.maria) {
            EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(cdPessoa AS VARCHAR(10)) FROM Boleto")), QStringList{QStringLiteral("10")});
        } else {
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione o cliente que receberá o boleto!")});
            EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0);
        }
    }
    t->fecha();
}
