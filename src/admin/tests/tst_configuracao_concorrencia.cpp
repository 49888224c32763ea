// The configuration saved while another station saves it too: the save writes what its user
// changed since the screen loaded, keeps what the other station did to the rest (the row, the
// accountant, the counters), and is refused, with nothing written, when the other station changed
// the same field or counter or the row went. The regime is switched only when the user changed it,
// from the regime stored.
#include "TesteConfiguracao.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Configuracao.h"
#include "platform/db/CopiaRegistro.h"

#include <QCheckBox>
#include <functional>

namespace {

const QString Registro = QStringLiteral("a configuração do sistema");

class ConfiguracaoConcorrente : public ConfiguracaoTela {
protected:
    void SetUp() override
    {
        ConfiguracaoTela::SetUp();
        sql("UPDATE Configuracao SET dsTelefone = '7932110000', nrJurosDia = 0.1 WHERE cdConfiguracao = 1");
        sql("INSERT INTO Contabilista (NMPESSOA, DSUF) VALUES ('Contador Um', 'SE')");
        sql("INSERT INTO Sequencial (cdCodigo) VALUES (1) ON CONFLICT (cdCodigo) DO NOTHING");
        sql("UPDATE Sequencial SET nrNota = 320 WHERE cdCodigo = 1");
        EstadoLogin().carregaConfiguracao(db());
    }
    // What another station commits between this one's load and its save.
    void outra(const QString& comando) { zv::db::executa(outraEstacao(), comando); }
    QString texto(const char* consulta) { return um(QString::fromUtf8(consulta)).toString(); }
    int eventosDaConfiguracao() { return um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '14'")).toInt(); }
};

// The user changes the phone (and, in one case, types the next invoice number); the other
// station's step comes between the load and the click on Salvar.
TEST_F(ConfiguracaoConcorrente, OutraEstacaoEntreACargaEOSalvar)
{
    struct Caso {
        const char* nome;
        QString numeroDigitado; // empty: the counter box left alone
        std::function<void()> outraEstacao;
        QString mensagem;
        QString telefone, juros, contador, nota;
    };
    const QString ok = QStringLiteral("Alteração Ok!");
    const Caso casos[] = {
        {"mesmo campo", {}, [&] { outra(QStringLiteral("UPDATE Configuracao SET dsTelefone = '7911112222'")); },
         zv::db::mensagemCopiaAlterada(Registro), "7911112222", "0.1", "Contador Um", "320"},
        {"outros campos, o contabilista e uma nota emitida", {},
         [&] {
             outra(QStringLiteral("UPDATE Configuracao SET nrJurosDia = 0.33"));
             outra(QStringLiteral("UPDATE Contabilista SET NMPESSOA = 'Contador Dois'"));
             outra(QStringLiteral("UPDATE Sequencial SET nrNota = nrNota + 1"));
         },
         ok, "7933334444", "0.33", "Contador Dois", "321"},
        {"número digitado e nota emitida", QStringLiteral("500"), [&] { outra(QStringLiteral("UPDATE Sequencial SET nrNota = nrNota + 1")); },
         zv::db::mensagemCopiaAlterada(QStringLiteral("a numeração das notas fiscais")), "7932110000", "0.1", "Contador Um", "321"},
        {"linha excluída", {}, [&] { outra(QStringLiteral("DELETE FROM Configuracao")); }, zv::db::mensagemCopiaExcluida(Registro),
         {}, {}, "Contador Um", "320"},
        {"nada", QStringLiteral("500"), [] {}, ok, "7933334444", "0.1", "Contador Um", "499"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        mensagens().limpa();
        sql("DELETE FROM LogEventos");
        TFrmConfigurar* f = abre();
        ASSERT_NE(f, nullptr);
        altera(f);
        digitaESai(c<QLineEdit>(f, "EdtTel"), QStringLiteral("7933334444"));
        if (!k.numeroDigitado.isEmpty()) {
            clica(c<QCheckBox>(f, "CkbNumeroNota"));
            digitaESai(c<QLineEdit>(f, "EdtNumNota"), k.numeroDigitado);
        }
        k.outraEstacao();
        salva(f);
        EXPECT_EQ(mensagens().ultimo(), k.mensagem) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(texto("SELECT dsTelefone FROM Configuracao"), k.telefone);
        EXPECT_EQ(um(QStringLiteral("SELECT nrJurosDia FROM Configuracao")).toString().left(4), k.juros);
        EXPECT_EQ(texto("SELECT NMPESSOA FROM Contabilista"), k.contador);
        EXPECT_EQ(texto("SELECT nrNota FROM Sequencial WHERE cdCodigo = 1"), k.nota);
        EXPECT_EQ(eventosDaConfiguracao(), k.mensagem == ok ? 1 : 0);
        // The screen and the settings in force show what is stored now.
        EXPECT_FALSE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled());
        EXPECT_EQ(c<QLineEdit>(f, "EdtTel")->text(), k.telefone);
        if (k.numeroDigitado.isEmpty() && k.mensagem == zv::db::mensagemCopiaAlterada(Registro))
            foto(p, QStringLiteral("configuracao-recusada.png"));
        if (!k.juros.isEmpty()) {
            EXPECT_EQ(QString::number(ConfiguracaoLoja().atual(db())->jurosDia()), k.juros);
            EXPECT_EQ(QString::number(EstadoLogin().nrJurosDia), k.juros);
        }
        fecha(QStringLiteral("MiConfigurar"));

        // The next case starts from the same rows.
        outra(QStringLiteral("DELETE FROM Configuracao"));
        outra(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa, dsRazaoSocial, dsCGC, dsEndereco, dsUf, dsCidade, "
                             "Codigo_Municipio, Campo_15, CasasPreco, CasasQtd, WebService, dsTelefone, nrJurosDia) VALUES (1, "
                             "'Loja Teste', 'Loja Teste Ltda', '12.345.678/0001-90', 'Rua A, 1 - Centro', 'SE', 'Aracaju', "
                             "2800308, '0', 2, 2, 'SVRS', '7932110000', 0.1)"));
        outra(QStringLiteral("UPDATE Contabilista SET NMPESSOA = 'Contador Um'"));
        outra(QStringLiteral("UPDATE Sequencial SET nrNota = 320"));
        EstadoLogin().carregaConfiguracao(db());
    }
}

// A station logged in under "Lucro Presumido"; another one switched to "Simples Nacional" (the
// letter and the products' codes), before or after this one opened the screen. Its user changes
// the phone only: nothing is asked, no product code is rewritten and the stored regime stays.
TEST_F(ConfiguracaoConcorrente, RegimeTrocadoPorOutraEstacaoNaoEPerguntadoNemReescrito)
{
    struct Caso {
        const char* nome;
        bool antesDeAbrir;
    };
    for (const Caso& k : {Caso{"antes de abrir a tela", true}, Caso{"depois de abrir a tela", false}}) {
        SCOPED_TRACE(k.nome);
        mensagens().limpa();
        sql("DELETE FROM Produto");
        sql("DELETE FROM LogEventos");
        sql("UPDATE Configuracao SET tpEmpresa = 'N', Campo_15 = '1' WHERE cdConfiguracao = 1");
        sql("INSERT INTO Produto (cdProduto, nmProduto, DSSITUACAOTRIBUTARIA) VALUES (1, 'Caneta', '060'), (2, 'Lápis', '000')");
        EstadoLogin().carregaConfiguracao(db());
        ASSERT_EQ(EstadoLogin().tpEmpresa, QStringLiteral("N"));
        const auto troca = [&] {
            outra(QStringLiteral("UPDATE Configuracao SET tpEmpresa = 'S'"));
            outra(QStringLiteral("UPDATE Produto SET DSSITUACAOTRIBUTARIA = CASE DSSITUACAOTRIBUTARIA WHEN '060' THEN '0500' ELSE '0102' END"));
        };
        if (k.antesDeAbrir)
            troca();
        TFrmConfigurar* f = abre();
        ASSERT_NE(f, nullptr);
        altera(f);
        digitaESai(c<QLineEdit>(f, "EdtTel"), QStringLiteral("7933334444"));
        if (!k.antesDeAbrir)
            troca();
        salva(f);
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!")) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        for (const auto& r : mensagens().registros())
            EXPECT_FALSE(r.texto.contains(QStringLiteral("Regime Tributário"))) << r.texto.toStdString();
        EXPECT_EQ(texto("SELECT DSSITUACAOTRIBUTARIA FROM Produto WHERE cdProduto = 1"), QStringLiteral("0500"));
        EXPECT_EQ(texto("SELECT DSSITUACAOTRIBUTARIA FROM Produto WHERE cdProduto = 2"), QStringLiteral("0102"));
        EXPECT_EQ(texto("SELECT tpEmpresa FROM Configuracao"), QStringLiteral("S"));
        EXPECT_EQ(texto("SELECT dsTelefone FROM Configuracao"), QStringLiteral("7933334444"));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE '%Trib%'")).toInt(), 0);
        // The station's copy of the settings follows the stored regime.
        EXPECT_EQ(EstadoLogin().tpEmpresa, QStringLiteral("S"));
        fecha(QStringLiteral("MiConfigurar"));
    }
}

} // namespace
