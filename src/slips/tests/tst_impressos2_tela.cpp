#include "PreviaRelatorio.h"
#include "TesteBoletos.h"
#include "slips/impressos2/BoletosImpressos2.h"
#include "slips/impressos2/RemessaImpressos2.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/proprio/GradeParcelasBoleto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace zv::boletos;

class TelaImpressos2 : public TesteBoletos {
protected:
    void SetUp() override
    {
        TesteBoletos::SetUp();
        tresParcelas();
        sql(QStringLiteral("UPDATE Banco SET dsLayoutRemessa = 'CNAB400' WHERE cdBanco = 237"));
        TNEGBoleto::ganchos().visualiza = [this](zv::rel::Relatorio&) {
            ++previas;
            return true;
        };
        TNEGBoleto::ganchos().abrePasta = [this](const QString& p) { pastas << p; };
    }
    void TearDown() override
    {
        TFrmBoletosImpressos2::restauraDialogos();
        TNEGBoleto::restauraGanchos();
        TesteBoletos::TearDown();
    }
    TFrmBoletosImpressos2* abreComCliente()
    {
        // The item is hidden at design; an installation that uses this screen shows it.
        if (QAction* a = item(QStringLiteral("MiBoletos2")))
            a->setVisible(true);
        auto* t = abreItem<TFrmBoletosImpressos2>("MiBoletos2", 48, QStringLiteral("0"));
        if (!t)
            return nullptr;
        t->DTInicial->setDate(QDate(2026, 1, 1));
        t->DTFinal->setDate(QDate(2026, 12, 31));
        t->CarregarDados(10);
        return t;
    }
    int previas = 0;
    QStringList pastas;
};

// An instalment of a card-agreement sale is offered here too (the own slip screen leaves it out).
TEST_F(TelaImpressos2, ParcelaDeVendaDeConvenioListada)
{
    documento(QStringLiteral("2002"), 10, {{"80", QDate(2026, 7, 10)}});
    sql(QStringLiteral("UPDATE Lancto SET cdConvenio = 9 WHERE dsLancamento = '2002'"));
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->grade->listados(), 4);
    EXPECT_EQ(t->grade->lblListados->text(), QStringLiteral("Listados --> 4"));
    EXPECT_EQ(parcelasAbertas(db(), 10, QDate(2026, 1, 1), QDate(2026, 12, 31)).size(), 3);
}

// From the menu: the three instalments marked give one slip, stored before it is previewed, and
// its remittance file named after its number in the remittance folder.
TEST_F(TelaImpressos2, TresParcelasUmBoletoComRemessa)
{
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Boletos Impressos 2"));
    EXPECT_EQ(t->edtCdBanco->text(), QStringLiteral("237"));
    EXPECT_EQ(t->EdtLayRemessa->text(), QStringLiteral("CNAB400"));
    // The bank's check digit of the number is shown.
    EXPECT_EQ(t->edtDgtNossoNum->text().size(), 1);
    EXPECT_EQ(t->edtCEP->text(), QStringLiteral("49000-000"));
    for (int i = 0; i < 3; ++i)
        t->grade->alterna(i);
    EXPECT_EQ(t->Lblqtdnrdoc->text(), QStringLiteral("3"));
    EXPECT_EQ(t->edtValor->text(), QStringLiteral("175,50"));
    EXPECT_EQ(t->DtVencimento->date(), QDate(2026, 6, 10));
    EXPECT_EQ(t->edtNumDoc->text(), QStringLiteral("1001-3"));
    EXPECT_FALSE(t->CbxBoletoIndividual->isHidden());
    t->CbxGeraArquivoRemessa->setChecked(true);
    zv::teste::foto(t, QStringLiteral("boletos_impressos2_sacado.png"));

    mensagens().responde({true});
    const auto confirmacao = zv::teste::previa([&] { t->btnImprimir->click(); }, QStringLiteral("boletos_impressos2_confirmacao.png"));
    zv::teste::processa();
    EXPECT_EQ(previas, 1);
    // The receipt confirmation lists the three rows of the slip for the customer to sign.
    ASSERT_NE(confirmacao, nullptr);
    EXPECT_EQ(confirmacao->textos().filter(QStringLiteral("00000000123")).size(), 3);
    EXPECT_TRUE(confirmacao->textos().contains(QStringLiteral("Assinatura do Recebedor")));
    if (confirmacao->quantidadePaginas() > 0)
        zv::teste::fotoPagina(*confirmacao, 0, QStringLiteral("boletos_impressos2_confirmacao_pagina.png"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto WHERE NumBoleto = '00000000123'")).toInt(), 3);
    EXPECT_EQ(contador(), 123);
    EXPECT_TRUE(QFile::exists(QDir(pastaRemessaImpressos2()).filePath(QStringLiteral("00000000123.txt"))));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja abrir a pasta repositório do arquivo de remessa?")));
    EXPECT_EQ(pastas, QStringList{pastaRemessaImpressos2()});
    // The screen is ready for the next slip: the instalments now carry the slip number.
    EXPECT_EQ(t->Lblqtdnrdoc->text(), QStringLiteral("0"));

    t->pcDados->setCurrentWidget(t->tsConfiguracoes);
    zv::teste::foto(t, QStringLiteral("boletos_impressos2_configuracoes.png"));
}

// A customer without postal code: the slip is refused with the component's reason, nothing stored,
// nothing previewed.
TEST_F(TelaImpressos2, ClienteSemCepNaoImprimeNemGuarda)
{
    sql(QStringLiteral("UPDATE Endereco SET dsCep = '' WHERE cdPessoa = 10"));
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    t->grade->alterna(0);
    t->btnImprimir->click();
    zv::teste::processa();
    EXPECT_EQ(previas, 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0);
    EXPECT_EQ(contador(), 122);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Erro ao gerar boleto. Motivo: ")));
}

// An account whose slip number was never set: choosing it warns once and shows no number to go on
// from; an account with one shows it again.
TEST_F(TelaImpressos2, ContaSemNossoNumeroAvisa)
{
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    const int conta = t->CbxBanco->currentIndex();
    ASSERT_GE(conta, 0);
    sql(QStringLiteral("UPDATE Banco SET NossoNumero = NULL WHERE cdBanco = 237"));
    mensagens().limpa();
    t->CbxBanco->setCurrentIndex(-1);
    t->CbxBanco->setCurrentIndex(conta);
    zv::teste::processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Nosso número inválido! Verifique no cadastro de bancos.")});
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(t->edtNossoNum->text().isEmpty());
    EXPECT_TRUE(t->edtDgtNossoNum->text().isEmpty());
    EXPECT_EQ(t->edtCdBanco->text(), QStringLiteral("237"));

    sql(QStringLiteral("UPDATE Banco SET NossoNumero = 5 WHERE cdBanco = 237"));
    mensagens().limpa();
    t->CbxBanco->setCurrentIndex(-1);
    t->CbxBanco->setCurrentIndex(conta);
    zv::teste::processa();
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(t->edtNossoNum->text(), QStringLiteral("5"));
}

// The pop-up actions: the merge saves where the user chose; the notice asks again for an empty
// number and writes "02-<digits>.txt" in the remittance folder.
TEST_F(TelaImpressos2, MenuUneRemessasEInformaPagamento)
{
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tsSacado->actions(), (QList<QAction*>{t->Unirarquivosderemessa1, t->InformarPagamentoaobanco1}));

    QTemporaryDir tmp;
    QStringList origens;
    for (const char* nome : {"a.txt", "b.txt"}) {
        QString linha0 = QStringLiteral("0").leftJustified(76, QLatin1Char(' ')) + QStringLiteral("237");
        QFile f(QDir(tmp.path()).filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linha0.leftJustified(394, QLatin1Char(' ')) + QStringLiteral("000001\r\n")).toLatin1());
        f.write((QStringLiteral("1").leftJustified(394, QLatin1Char(' ')) + QStringLiteral("000002\r\n")).toLatin1());
        f.write((QStringLiteral("9").leftJustified(394, QLatin1Char(' ')) + QStringLiteral("000003\r\n")).toLatin1());
        origens << f.fileName();
    }
    const QString destino = QDir(tmp.path()).filePath(QStringLiteral("unida.txt"));
    QString sugestao;
    TFrmBoletosImpressos2::dialogos().abreArquivos = [&](QWidget*, const QString&) { return origens; };
    TFrmBoletosImpressos2::dialogos().salvaArquivo = [&](QWidget*, const QString& s) {
        sugestao = s;
        return destino;
    };
    mensagens().responde({false});
    t->Unirarquivosderemessa1->trigger();
    zv::teste::processa();
    EXPECT_TRUE(sugestao.endsWith(nomeArquivoUniao(QDate::currentDate())));
    QFile unida(destino);
    ASSERT_TRUE(unida.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = unida.readAll().trimmed().split('\n');
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas.last().trimmed().endsWith("000004"));

    int pedidos = 0;
    TFrmBoletosImpressos2::dialogos().pedeNossoNumero = [&](QWidget*) -> std::optional<QString> {
        return ++pedidos == 1 ? QString() : QStringLiteral("../120");
    };
    t->DtVencimento->setDate(QDate(2026, 4, 10));
    t->edtValor->setText(QStringLiteral("100,00"));
    mensagens().responde({false});
    t->InformarPagamentoaobanco1->trigger();
    zv::teste::processa();
    EXPECT_EQ(pedidos, 2);
    EXPECT_TRUE(QFile::exists(QDir(pastaRemessaImpressos2()).filePath(QStringLiteral("02-120.txt"))))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0);
}

// The slips of rows marked in a list another workstation changed before the click (it settled the
// second instalment): refused naming it, nothing stored or previewed, the counter untouched, on
// both roads (one slip for all, one slip per instalment).
TEST_F(TelaImpressos2, SlipsFromAListAnotherStationChangedAreRefusedByName)
{
    for (const bool individual : {false, true}) {
        auto* t = abreComCliente();
        ASSERT_NE(t, nullptr);
        duploCliqueLinha(t->grade->SGConsulta, 0);
        duploCliqueLinha(t->grade->SGConsulta, 1);
        ASSERT_EQ(t->edtValor->text(), QStringLiteral("150,00"));
        if (individual)
            zv::teste::clica(t->CbxBoletoIndividual);
        ASSERT_EQ(t->CbxBoletoIndividual->isChecked(), individual);

        outraEstacaoQuita(QStringLiteral("1001-2"));
        mensagens().limpa();
        const auto confirmacao = zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); },
                                                   QStringLiteral("boletos_impressos2_lista_mudou.png"));
        zv::teste::processa();
        EXPECT_EQ(confirmacao, nullptr) << individual;
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Erro ao gerar boleto. Motivo: Desde que a lista foi carregada, em outra estação: "
                                             "a parcela 1001-2 do lançamento 1001 foi baixada. Nada foi gravado: liste as "
                                             "parcelas novamente.")})
            << individual;
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0) << individual;
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsBoleto IS NOT NULL")).toInt(), 0) << individual;
        EXPECT_EQ(contador(), 122) << individual;
        EXPECT_EQ(previas, 0) << individual;
        t->fecha();
        zv::teste::processa();
        sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 0, dtPagamento = NULL"));
    }
}

// The customers offered are those with an address and a CPF or CNPJ, owing or not: a loose slip
// for one who owes nothing now is chosen from the list and issued.
TEST_F(TelaImpressos2, AvulsoParaClienteSemParcelasEmAberto)
{
    cliente(20, QStringLiteral("JOSE SANTOS"));
    sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (20, '12345678909')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (30, 'ANA SEM ENDERECO', 'C', 'S')"));
    sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (30, '98765432100')"));
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    const int jose = t->CbnmCliente->findText(QStringLiteral("JOSE SANTOS"));
    ASSERT_GE(jose, 0);
    EXPECT_LT(t->CbnmCliente->findText(QStringLiteral("ANA SEM ENDERECO")), 0);
    t->CbnmCliente->setCurrentIndex(jose);
    Q_EMIT t->CbnmCliente->activated(jose);
    EXPECT_EQ(t->edtCdCliente->text(), QStringLiteral("20"));
    zv::teste::clica(t->ckAvulso);
    t->edtValor->setText(QStringLiteral("80,00"));
    t->DtVencimento->setDate(QDate(2026, 4, 20));
    zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("boletos_impressos2_avulso.png"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(cdPessoa AS VARCHAR(5)) || '|' || dsLancamento FROM Boleto")),
              QStringList{QStringLiteral("20|Avulso")})
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
}

// "Nº Documento" takes the document of the row just marked, whatever its place in the grid; taking
// a row off gives back the document of the one marked last of those still marked.
TEST_F(TelaImpressos2, NumeroDoDocumentoDaUltimaParcelaMarcada)
{
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    duploCliqueLinha(t->grade->SGConsulta, 2);
    duploCliqueLinha(t->grade->SGConsulta, 0);
    EXPECT_EQ(t->edtNumDoc->text(), QStringLiteral("1001-1"));
    EXPECT_EQ(t->DtVencimento->date(), QDate(2026, 6, 10));
    duploCliqueLinha(t->grade->SGConsulta, 0);
    EXPECT_EQ(t->edtNumDoc->text(), QStringLiteral("1001-3"));
}

// "Imprimir em PDF": the slip is written as a PDF in the slips' PDF folder and the screen says where.
TEST_F(TelaImpressos2, ImprimirEmPdfDizOndeGravou)
{
    auto* t = abreComCliente();
    ASSERT_NE(t, nullptr);
    duploCliqueLinha(t->grade->SGConsulta, 0);
    zv::teste::clica(t->CbxImprimirDiretamente);
    zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("boletos_impressos2_pdf.png"));
    EXPECT_EQ(previas, 0);
    const QStringList ditos = mensagens().textos().filter(QStringLiteral("Boleto salvo em PDF: "));
    ASSERT_EQ(ditos.size(), 1) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    const QString caminho = QDir::fromNativeSeparators(ditos.first().mid(QStringLiteral("Boleto salvo em PDF: ").size()));
    EXPECT_TRUE(caminho.startsWith(TNEGBoleto::PastaPdf(QDate(2026, 4, 10)))) << caminho.toStdString();
    EXPECT_TRUE(QFile::exists(caminho)) << caminho.toStdString();
}
