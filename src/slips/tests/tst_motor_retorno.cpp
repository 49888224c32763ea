#include "MotorBoletoTeste.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/motor/RetornoCnab.h"

#include <QTemporaryDir>
#include <tuple>

using namespace zv::boletos;

namespace {

class MotorRetorno : public MotorBoletoTeste {
protected:
    void SetUp() override
    {
        MotorBoletoTeste::SetUp();
        contasDosQuatroBancos();
    }

    // The records of `conteudo` read as a return of the bank, or the refusal's message.
    QString le(int codigo, const QByteArray& conteudo, QList<TRegistroRetorno>* registros = nullptr)
    {
        const QString arquivo = dir.filePath(QStringLiteral("retorno.ret"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
        f.close();
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(codigo), std::nullopt, 0);
        try {
            const auto r = TNEGBoleto::CarregaArquivoRetorno(*c, arquivo);
            if (registros)
                *registros = r;
        } catch (const zv::Erro& e) {
            return e.mensagem();
        }
        return {};
    }
    static QByteArray dourado(const char* nome) { return MotorBoletoTeste::le(QStringLiteral(ZV_DADOS_TESTE "/") + QString::fromLatin1(nome)); }

    QTemporaryDir dir;
};

// Every line of `conteudo` passed through `f`.
template <class F>
QByteArray porLinha(const QByteArray& conteudo, F f)
{
    QByteArray r;
    int numero = 0;
    for (const QByteArray& l : conteudo.split('\n')) {
        if (l.isEmpty())
            continue;
        r += f(QByteArray(l).replace("\r", ""), ++numero) + "\r\n";
    }
    return r;
}

struct CasoRetorno {
    int banco;
    const char* arquivo;
    const char* numeros[3];
    const char* liquidacao; // the text of occurrence 06
};

QString linha(const TRegistroRetorno& r)
{
    return QStringList{r.nossoNumero,
                       r.numeroDocumento,
                       r.ocorrencia,
                       r.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                       r.dtOcorrencia.toString(QStringLiteral("dd/MM/yyyy")),
                       r.valorDocumento.formata(2),
                       r.valorDespesaCobranca.formata(2),
                       r.valorJuros.formata(2),
                       r.valorRecebido.formata(2),
                       r.dtCredito.toString(QStringLiteral("dd/MM/yyyy")),
                       r.pago() ? QStringLiteral("pago") : QStringLiteral("-")}
        .join(QLatin1Char('|'));
}

// Each bank's golden return gives its records in file order: the two slips of the remittance paid
// ("06"), with value, fee, interest and dates, and an entry confirmation that is not a payment.
TEST_F(MotorRetorno, RetornoDeCadaBancoDaOsRegistrosDoArquivo)
{
    const CasoRetorno casos[] = {
        {341, "retorno-341.ret", {"00000001", "00000002", "00000003"}, "06-Liquidação Normal"},
        {237, "retorno-237.ret", {"00000000001", "00000000002", "00000000003"}, "06-Liquidação Normal"},
        {1, "retorno-001.ret", {"12345670000000001", "12345670000000002", "12345670000000003"}, "06-Liquidação"},
        {47, "retorno-047.ret", {"00000001", "00000002", "00000003"}, "06-Liquidação"},
        {104, "retorno-104.ret", {"24000000000000001", "24000000000000002", "24000000000000003"}, "06-Liquidação"}};
    for (const CasoRetorno& caso : casos) {
        SCOPED_TRACE(caso.banco);
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(caso.banco), std::nullopt, 0);
        const QString arquivo = QStringLiteral(ZV_DADOS_TESTE "/") + QString::fromLatin1(caso.arquivo);
        const QList<TRegistroRetorno> registros = TNEGBoleto::CarregaArquivoRetorno(*c, arquivo);
        ASSERT_EQ(registros.size(), 3);
        const QString liq = QString::fromUtf8(caso.liquidacao);
        const QString numero = QString::fromLatin1(caso.numeros[0]);
        EXPECT_EQ(linha(registros[0]), QString::fromLatin1(caso.numeros[0]) + QStringLiteral("|1001-1|") + liq
                                           + QStringLiteral("|10/04/2026|10/04/2026|100,00|1,50|0,00|100,00|13/04/2026|pago"));
        EXPECT_EQ(linha(registros[1]), QString::fromLatin1(caso.numeros[1]) + QStringLiteral("|1001-2|") + liq
                                           + QStringLiteral("|10/05/2026|12/05/2026|50,00|1,50|0,50|50,50|13/05/2026|pago"));
        EXPECT_EQ(registros[2].nossoNumero, QString::fromLatin1(caso.numeros[2]));
        EXPECT_EQ(registros[2].ocorrencia, QStringLiteral("02-Entrada Confirmada"));
        EXPECT_FALSE(registros[2].pago());
        EXPECT_EQ(c->ListaRetorno.size(), 3);
        EXPECT_EQ(c->arquivoRetorno, QFileInfo(arquivo).absoluteFilePath());
    }
}

// Public sample returns of Banco do Nordeste (CNAB 400), Sicredi and Sicoob (CNAB 240), kept in
// dados/ as published with the test suites of other slip libraries (kivanio/brcobranca,
// eduardokum/laravel-boleto, openboleto/OpenCnabPHP): every title, amount and occurrence as the
// bank wrote it. Sicoob's brcobranca file has its file header shifted and its lines trimmed.
TEST_F(MotorRetorno, AmostrasPublicasDoNordesteSicrediESicoob)
{
    struct Caso {
        int banco;
        const char* arquivo;
        QStringList registros;
    };
    const Caso casos[] = {
        // The credit date of this settlement is not where a day could be (error marks at 296-301).
        {4, "retorno-004-brcobranca.ret",
         {"0000011||06-Liquidação Normal|19/11/2014|19/11/2014|175,00|2,60|0,00|175,00||pago"}},
        {4, "retorno-004-laravel.ret",
         {"0990871|12530/01|02-Entrada Confirmada|28/03/2017|07/03/2017|442,81|2,46|0,00|0,00||-",
          "0990870|12526/01|02-Entrada Confirmada|05/04/2017|07/03/2017|1.696,56|2,46|0,00|0,00||-",
          "0990872|12540/01|02-Entrada Confirmada|28/03/2017|07/03/2017|399,11|2,46|0,00|0,00||-",
          "0990798|12285/01|06-Liquidação Normal|07/03/2017|07/03/2017|2.345,25|0,00|0,00|2.345,25|08/03/2017|pago",
          "0990802|12292/01|06-Liquidação Normal|07/03/2017|07/03/2017|1.234,03|0,00|0,00|1.234,03|08/03/2017|pago",
          "0990800|12283/01|06-Liquidação Normal|07/03/2017|07/03/2017|2.370,59|0,00|0,00|2.370,59|08/03/2017|pago",
          "0990799|12284/01|06-Liquidação Normal|07/03/2017|07/03/2017|1.423,14|0,00|0,00|1.423,14|08/03/2017|pago",
          "0990796|12287/01|06-Liquidação Normal|07/03/2017|07/03/2017|3.951,64|0,00|0,00|3.951,64|08/03/2017|pago",
          "0990801|12293/01|06-Liquidação Normal|07/03/2017|07/03/2017|506,87|0,00|0,00|506,87|08/03/2017|pago",
          "0990797|12286/01|06-Liquidação Normal|07/03/2017|07/03/2017|4.723,64|0,00|0,00|4.723,64|08/03/2017|pago"}},
        // One title: its entry (DDA payer) and the tariff debited for it.
        {748, "retorno-748-brcobranca.ret",
         {"17200059|0000000000|02-Entrada Confirmada|13/04/2017|06/04/2017|9,95|0,00|0,00|0,00||-",
          "17200059|0000000000|28-Débito de Tarifas/Custas|13/04/2017|06/04/2017|9,95|3,80|0,00|0,00|06/04/2017|-"}},
        {756, "retorno-756-brcobranca.ret",
         {"0000008|000000000000001|06-Liquidação|13/08/2015|10/08/2015|2,00|1,70|0,00|2,00|10/08/2015|pago",
          "0000011|000000000000012|06-Liquidação|13/08/2015|10/08/2015|2,00|1,70|0,00|2,00|10/08/2015|pago",
          "0000012|000000000000013|06-Liquidação|13/08/2015|10/08/2015|2,00|1,70|0,00|2,00|10/08/2015|pago"}},
        {756, "retorno-756-opencnab.ret",
         {"0000501|50|11-Títulos em Carteira (Em Ser)|10/12/2018|11/12/2018|6,00|0,00|0,00|0,00||-",
          "0000050|50|06-Liquidação|10/12/2018|11/12/2018|6,00|0,00|0,00|0,00||pago",
          "0000050|50|03-Entrada Rejeitada|10/12/2018|11/12/2018|6,00|0,00|0,00|0,00||-",
          "0000050|50|03-Entrada Rejeitada|12/12/2018|11/12/2018|4,00|0,00|0,00|0,00||-",
          "0000050|50|03-Entrada Rejeitada|12/12/2018|11/12/2018|4,00|0,00|0,00|0,00||-"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        QList<TRegistroRetorno> registros;
        ASSERT_EQ(le(caso.banco, dourado(caso.arquivo), &registros), QString());
        QStringList lidos;
        for (const TRegistroRetorno& r : registros)
            lidos << linha(r);
        EXPECT_EQ(lidos, caso.registros);
    }
}

// A return of another bank, or of no bank, is refused with a message; the list stays as it was.
TEST_F(MotorRetorno, RetornoDeOutroBancoRecusado)
{
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(237), std::nullopt, 0);
    QTemporaryDir dir;
    const QString lixo = dir.filePath(QStringLiteral("lixo.ret"));
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("qualquer coisa\r\n");
    f.close();
    for (const QString& arquivo : {QStringLiteral(ZV_DADOS_TESTE "/retorno-341.ret"), lixo}) {
        try {
            TNEGBoleto::CarregaArquivoRetorno(*c, arquivo);
            ADD_FAILURE() << "deveria recusar " << arquivo.toStdString();
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("O arquivo não é um retorno de cobrança do banco 237!"));
        }
    }
    EXPECT_THROW(TNEGBoleto::CarregaArquivoRetorno(*c, dir.filePath(QStringLiteral("nao-existe.ret"))), zv::Erro);
    EXPECT_TRUE(c->ListaRetorno.isEmpty());
}

// Trailing blanks trimmed (by mail or an editor), CR LF turned into LF and a DOS end-of-file
// mark: every bank's file still gives all its records, the same as untrimmed.
TEST_F(MotorRetorno, LinhasAparadasLidasComoCompletadasComBrancos)
{
    const std::pair<int, const char*> casos[] = {{341, "retorno-341.ret"}, {237, "retorno-237.ret"}, {1, "retorno-001.ret"},
                                                 {47, "retorno-047.ret"}, {104, "retorno-104.ret"}};
    for (const auto& [codigo, nome] : casos) {
        SCOPED_TRACE(codigo);
        QList<TRegistroRetorno> inteiro, aparado;
        ASSERT_EQ(le(codigo, dourado(nome), &inteiro), QString());
        QByteArray curto = porLinha(dourado(nome), [](QByteArray l, int) {
            while (l.endsWith(' '))
                l.chop(1);
            return l;
        });
        curto.replace("\r\n", "\n");
        curto += "\x1a";
        ASSERT_EQ(le(codigo, curto, &aparado), QString());
        ASSERT_EQ(aparado.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(linha(aparado[i]), linha(inteiro[i]));
    }
}

// A file that cannot be read whole is refused with a message naming its line, and nothing is
// answered: no title line at all, a line longer than the layout, letters in an amount, a date or
// the slip number (never read as zero).
TEST_F(MotorRetorno, ArquivoComLinhaInvalidaOuSemTituloRecusado)
{
    // Replaces positions inicio..fim of line `alvo` by `texto`.
    const auto troca = [](const QByteArray& conteudo, int alvo, int inicio, const QByteArray& texto) {
        return porLinha(conteudo, [=](QByteArray l, int n) { return n == alvo ? l.replace(inicio - 1, texto.size(), texto) : l; });
    };
    const QByteArray r240 = dourado("retorno-001.ret");
    const QByteArray r400 = dourado("retorno-237.ret");
    const QByteArray nordeste = dourado("retorno-004-laravel.ret");
    const QByteArray sicredi = dourado("retorno-748-brcobranca.ret");
    const QByteArray sicoob = dourado("retorno-756-opencnab.ret");
    // Santander: a file header and one segment T (its fields four positions before FEBRABAN's).
    const QByteArray santander = QByteArray("03300000").leftJustified(142, ' ') + "2" + QByteArray(97, ' ') + "\r\n"
                                 + QByteArray("0330001300001T 06").leftJustified(77, ' ') + "000000000010000"
                                 + QByteArray(101, ' ') + "000000000000150" + "\r\n";
    const auto semTitulo240 = [](const QByteArray& c) {
        return porLinha(c, [](QByteArray l, int n) { return n <= 2 || l.at(7) != '3' ? l : QByteArray(); }).replace("\r\n\r\n", "\r\n");
    };
    const auto corta = [](const QByteArray& c, int alvo, int tamanho) {
        return porLinha(c, [=](QByteArray l, int n) { return n == alvo ? l.left(tamanho) : l; });
    };
    const QByteArray soCabecalho240 = porLinha(r240, [](QByteArray l, int n) { return n <= 2 || l.at(7) != '3' ? l : QByteArray(); })
                                          .replace("\r\n\r\n", "\r\n");
    struct Caso {
        const char* nome;
        int banco;
        QByteArray conteudo;
        const char* mensagem;
    } casos[] = {
        {"sem título 240", 1, soCabecalho240, "O arquivo de retorno do banco 001 não tem nenhum registro de título (segmento T)."},
        {"sem título 400", 237, porLinha(r400, [](QByteArray l, int) { return l.startsWith('1') ? QByteArray() : l; }).replace("\r\n\r\n", "\r\n"),
         "O arquivo de retorno do banco 237 não tem nenhum registro de título (registro de detalhe \"1\")."},
        {"linha longa", 1, troca(r240, 4, 240, "XX"), "Linha 4 do arquivo de retorno: a linha tem mais de 240 posições"},
        {"valor com letras", 1, troca(r240, 3, 82, "00000000000ZZZZ"),
         "Linha 3 do arquivo de retorno: o valor do título (posições 82 a 96) \"00000000000ZZZZ\" não é um valor."},
        {"data com letras", 237, troca(r400, 2, 147, "AB0426"), "Linha 2 do arquivo de retorno: o vencimento (posições 147 a 152)"},
        {"data impossível", 1, troca(r240, 4, 138, "31022026"), "Linha 4 do arquivo de retorno: a data da ocorrência"},
        {"nosso número com letras", 237, troca(r400, 3, 71, "ZZZZZZZZZZZ"),
         "Linha 3 do arquivo de retorno: o nosso número (posições 71 a 81) \"ZZZZZZZZZZZ\" não é um número."},
        // A line cut before its amounts end (numbers are zero-filled: trimming blanks never cuts them).
        {"linha cortada 240", 1, porLinha(r240, [](QByteArray l, int n) { return n == 4 ? l.left(100) : l; }),
         "Linha 4 do arquivo de retorno: a linha termina na posição 100, antes do fim dos valores do título (posição 145)"},
        {"linha cortada 400", 237, porLinha(r400, [](QByteArray l, int n) { return n == 2 ? l.left(260) : l; }),
         "Linha 2 do arquivo de retorno: a linha termina na posição 260, antes do fim dos valores do título (posição 279)"},
        // The four banks' own layouts.
        {"sem título 004", 4, porLinha(nordeste, [](QByteArray l, int) { return l.startsWith('1') ? QByteArray() : l; }).replace("\r\n\r\n", "\r\n"),
         "O arquivo de retorno do banco 004 não tem nenhum registro de título (registro de detalhe \"1\")."},
        {"sem título 748", 748, semTitulo240(sicredi), "O arquivo de retorno do banco 748 não tem nenhum registro de título (segmento T)."},
        {"sem título 756", 756, semTitulo240(sicoob), "O arquivo de retorno do banco 756 não tem nenhum registro de título (segmento T)."},
        {"linha cortada 004", 4, corta(nordeste, 5, 270),
         "Linha 5 do arquivo de retorno: a linha termina na posição 270, antes do fim dos valores do título (posição 279)"},
        {"linha cortada 033", 33, corta(santander, 2, 200),
         "Linha 2 do arquivo de retorno: a linha termina na posição 200, antes do fim dos valores do título (posição 208)"},
        {"linha cortada 748", 748, corta(sicredi, 6, 140),
         "Linha 6 do arquivo de retorno: a linha termina na posição 140, antes do fim dos valores do título (posição 145)"},
        {"linha cortada 756", 756, corta(sicoob, 5, 150),
         "Linha 5 do arquivo de retorno: a linha termina na posição 150, antes do fim dos valores do título (posição 213)"},
        {"valor com letras 004", 4, troca(nordeste, 6, 254, "00000002345XX"),
         "Linha 6 do arquivo de retorno: o valor pago (posições 254 a 266) \"00000002345XX\" não é um valor."},
        {"valor com letras 033", 33, troca(santander, 2, 78, "0000000000100O0"),
         "Linha 2 do arquivo de retorno: o valor do título (posições 78 a 92) \"0000000000100O0\" não é um valor."},
        {"valor com letras 748", 748, troca(sicredi, 6, 18, "00000000000001A"),
         "Linha 6 do arquivo de retorno: os juros (posições 18 a 32) \"00000000000001A\" não é um valor."},
        {"valor com letras 756", 756, troca(sicoob, 5, 82, "00000000000060,"),
         "Linha 5 do arquivo de retorno: o valor do título (posições 82 a 96) \"00000000000060,\" não é um valor."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<TRegistroRetorno> registros;
        const QString m = le(c.banco, c.conteudo, &registros);
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.mensagem))) << m.toStdString();
        EXPECT_TRUE(registros.isEmpty());
    }
}

// Blanks past the layout's width are padding: a line with one blank more, or many, is read as the
// file without them; only another character there refuses it.
TEST_F(MotorRetorno, BrancosAlemDaLarguraLidos)
{
    for (const auto& [codigo, nome, largura] :
         {std::tuple{1, "retorno-001.ret", 240}, std::tuple{237, "retorno-237.ret", 400}, std::tuple{4, "retorno-004-laravel.ret", 400},
          std::tuple{748, "retorno-748-brcobranca.ret", 240}, std::tuple{756, "retorno-756-opencnab.ret", 240}}) {
        SCOPED_TRACE(codigo);
        QList<TRegistroRetorno> inteiro, largo;
        ASSERT_EQ(le(codigo, dourado(nome), &inteiro), QString());
        const QByteArray comBrancos = porLinha(dourado(nome), [](QByteArray l, int n) {
            return n == 3 ? l + ' ' : n == 4 ? l + QByteArray(5000, ' ') : l;
        });
        ASSERT_EQ(le(codigo, comBrancos, &largo), QString());
        ASSERT_EQ(largo.size(), inteiro.size());
        for (qsizetype i = 0; i < largo.size(); ++i)
            EXPECT_EQ(linha(largo[i]), linha(inteiro[i]));
        const QByteArray comLetra = porLinha(dourado(nome), [](QByteArray l, int n) { return n == 4 ? l + QByteArray(300, ' ') + 'X' : l; });
        EXPECT_TRUE(le(codigo, comLetra).startsWith(QStringLiteral("Linha 4 do arquivo de retorno: a linha tem mais de %1 posições").arg(largura)));
    }
}

// A CNAB 400 return given to Banco do Brasil, whose returns are read in CNAB 240, says so instead
// of calling the file damaged.
TEST_F(MotorRetorno, RetornoCnab400DeBancoLidoEm240)
{
    QList<TRegistroRetorno> registros;
    EXPECT_EQ(le(1, dourado("retorno-237.ret"), &registros),
              QStringLiteral("O arquivo é um retorno CNAB 400, mas os retornos do banco 001 são lidos no leiaute CNAB 240. "
                             "Peça ao banco o arquivo de retorno em CNAB 240. Nenhum título foi carregado."));
    EXPECT_TRUE(registros.isEmpty());
}

// A file larger than any return is refused before it is read.
TEST_F(MotorRetorno, ArquivoGrandeDemaisRecusadoSemSerLido)
{
    const QString arquivo = dir.filePath(QStringLiteral("enorme.ret"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(TamanhoMaximoRetorno + 1)); // sparse: nothing is written
    f.close();
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(1), std::nullopt, 0);
    try {
        TNEGBoleto::CarregaArquivoRetorno(*c, arquivo);
        ADD_FAILURE() << "o arquivo deveria ser recusado";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("mais do que qualquer retorno de cobrança"))) << e.mensagem().toStdString();
    }
}

} // namespace
