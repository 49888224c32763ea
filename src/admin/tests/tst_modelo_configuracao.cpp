// The configuration screen's rules and save without the screen: what a left field becomes, which
// fields open in edit mode, the checks of a save, and the save as one transaction over values.
#include "TesteBanco.h"
#include "admin/configuracao/CamposConfiguracao.h"
#include "admin/configuracao/GravacaoConfiguracao.h"
#include "admin/configuracao/ModeloConfiguracao.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/Configuracao.h"
#include "frame/session/SegredosConfiguracao.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

#include <QSqlRecord>

#include <functional>

using namespace zv::admin::configuracao;
namespace cfg = zv::configuracao;

namespace {

// The fields as the screen shows the stored row (passwords empty, as the screen leaves them).
EstadoCampos estadoDoGravado(const QSqlDatabase& db)
{
    const QSqlRecord r = LeConfiguracao(db);
    EstadoCampos e;
    for (const CampoTela& f : campos()) {
        // A field whose column is not in the column table gets no entry in the state.
        const cfg::Coluna* c = cfg::coluna(f.coluna);
        if (!c)
            continue;
        // A column absent from the row is passed on as an invalid QVariant, so the field still
        // gets an entry with whatever the converter gives for it.
        const QVariant v = r.indexOf(f.coluna) < 0 ? QVariant() : r.value(f.coluna);
        if (c->tipo == cfg::Tipo::Marca)
            e.marcadas.insert(f.controle, cfg::marcado(*c, v));
        else if (c->tipo == cfg::Tipo::Codigo)
            e.itens.insert(f.controle, cfg::item(*c, v));
        else if (c->tipo != cfg::Tipo::Senha && c->tipo != cfg::Tipo::Imagem)
            e.textos.insert(f.controle, cfg::texto(*c, v));
    }
    // Filled from dsInscricao after the loop, so this text replaces one the loop may have stored
    // for the same control.
    e.textos.insert(QStringLiteral("EdtIENDG"), r.value(QStringLiteral("dsInscricao")).toString());
    return e;
}

} // namespace

TEST(ModeloConfiguracao, CampoDeixadoGanhaOFormatoDaSuaRegra)
{
    struct Caso {
        const char* controle;
        const char* digitado;
        const char* esperado;
    };
    // Blank, out-of-range and badly typed input follow different rules per field. For
    // EdtQtdCopiaCartao 2 is kept, but 3 falls back to 1 instead of the nearest allowed value.
    // MaskEdit1 drops the dash from 12-3 and pads 123 to nine digits, yet stays empty when empty,
    // while an empty EdtCarencia becomes 000. EdtInscricao also keeps digits only but is not
    // padded.
    const Caso casos[] = {
        {"EdtDesconto", "5", "5,00"},
        {"EdtCustoFixo", "", "0,00"},
        {"EdtOutrosImpostos", "  ", "0,00"},
        {"edtAliquotaIcmsSimples", "-3", "0,00"},
        {"EdtQtdCopiaCartao", "3", "1"},
        {"EdtQtdCopiaCartao", "2", "2"},
        {"EdtCarencia", "7", "007"},
        {"EdtCarencia", "", "000"},
        {"MaskEdit1", "12-3", "000000123"},
        {"MaskEdit1", "", ""},
        {"EdtCasasQtd", "9", "4"},
        {"EdtCasasPreco", "1", "2"},
        {"EdtGarantiaPecas", " ", "30"},
        {"EdtGarantiaServicos", "", "60"},
        {"EdtRetornoLigacaoOS", "15", "15"},
        {"edtQtdPrints", "", "1"},
        {"EdtMensagemVendedor", "  ", "      "},
        {"EdtMensagemVendedor", " oi ", " oi "},
        {"EdtInscricao", "12.345-6", "123456"},
        {"EdtNumNota", "42", "0000042"},
        {"EdtNumNotaServico", "", "00000"},
        {"edtNumNotaConsumidor", "abc", "0000000"},
        {"EdtNomeSemRegra", " como digitado ", " como digitado "},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(normalizado(QLatin1String(k.controle), QString::fromUtf8(k.digitado)), QString::fromUtf8(k.esperado))
            << k.controle << " '" << k.digitado << "'";
    // A field without a rule keeps its text, spaces included, and need not be processed when left.
    // The _SD1 counter below has a rule of its own to apply.
    EXPECT_FALSE(normalizaAoSair(QStringLiteral("EdtNomeSemRegra")));
    EXPECT_TRUE(normalizaAoSair(QStringLiteral("EdtNumNota_SD1")));
    // A money field, or one where a negative becomes zero, refuses a text that is no number,
    // naming it: never rewritten as 0,00.
    for (const char* controle : {"EdtJuros", "EdtVersao", "edtAliquotaIcmsSimples"}) {
        // The checks are the same for the three fields, so the trace is what tells which one
        // failed.
        SCOPED_TRACE(controle);
        try {
            // The result is dropped because a throw is expected; returning normally reaches
            // ADD_FAILURE. Counters behave otherwise: abc in edtNumNotaConsumidor above has no
            // digits and simply becomes zeros.
            normalizado(QString::fromLatin1(controle), QStringLiteral("dez"));
            ADD_FAILURE() << "no error";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("'dez' não é um valor numérico válido."));
        }
    }
}

TEST(ModeloConfiguracao, EdicaoAbreOsCamposConformeQuemOsComanda)
{
    // Gives 1 for open, 0 for closed and -1 for a control that is not in the list, so a forgotten
    // control fails the check instead of passing as closed.
    const auto habilitado = [](const QList<QPair<QString, bool>>& lista, const char* nome) {
        for (const auto& [controle, on] : lista)
            if (controle == QLatin1String(nome))
                return on ? 1 : 0;
        return -1;
    };
    EstadoCampos e;
    // Two boxes are on and two are off, so the checks below see dependent fields both open and
    // closed.
    e.marcadas = {{QStringLiteral("CkbFinanceiro"), true}, {QStringLiteral("Ckb80Colunas"), false},
                  {QStringLiteral("CbxUsaDelivery"), true}, {QStringLiteral("CbxCobrarServico"), false}};
    // The second argument decides the tax fields: N and R open them, S keeps them closed.
    const auto presumido = habilitacaoAoEditar(e, QStringLiteral("N"));
    EXPECT_EQ(habilitado(presumido, "CbxPis"), 1);
    EXPECT_EQ(habilitado(presumido, "ckbFinanceiroNaConfirmacao"), 1);
    EXPECT_EQ(habilitado(presumido, "CkbPrintSetup"), 0);
    EXPECT_EQ(habilitado(presumido, "CbxComanda"), 1);
    EXPECT_EQ(habilitado(presumido, "EdtCodServico"), 0);
    // The transport settings wait for the technician, the counters for their boxes.
    for (const char* nome : {"RgTpAmbiente", "BtnCertificado", "cbxProvedorNFSe", "EdtNumNota", "edtNumNotaConsumidor", "CbxSerie"})
        EXPECT_EQ(habilitado(presumido, nome), 0) << nome;
    EXPECT_EQ(habilitado(habilitacaoAoEditar(e, QStringLiteral("S")), "CbxCofins"), 0);
    // The stock-edit box opens for "Material Hospitalar" (item 3) alone; it is shown for every line.
    for (const auto& [ramo, aberto] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 1}, std::pair{-1, 0}}) {
        // The loop changes e itself, so the check after it still runs with RgRamo at -1.
        e.itens[QStringLiteral("RgRamo")] = ramo;
        EXPECT_EQ(habilitado(habilitacaoAoEditar(e, QStringLiteral("N")), "CkbQtdEstoque"), aberto) << ramo;
    }
    EXPECT_EQ(habilitado(habilitacaoAoEditar(e, QStringLiteral("R")), "CbxCofins"), 1);

    // Simples (1) shows its rates; with excess (3) the caption changes but the rates stay as they are.
    EXPECT_EQ(exibicaoAoClicar(1).aliquotasSimples, std::optional<bool>(true));
    EXPECT_EQ(exibicaoAoClicar(3).legendaImpostos, QStringLiteral("Alíquota do Simples"));
    EXPECT_FALSE(exibicaoAoClicar(3).aliquotasSimples.has_value());
    EXPECT_EQ(exibicaoAoClicar(2).aliquotasSimples, std::optional<bool>(false));
    // Regime 3 behaves differently on load than on a click: loading hides the rates outright and
    // keeps the federal caption, whereas a click changes the caption and leaves the rates alone.
    EXPECT_EQ(exibicaoCarregada(3).legendaImpostos, QStringLiteral("Impostos federais sobre as vendas dos produtos"));
    EXPECT_EQ(exibicaoCarregada(3).aliquotasSimples, std::optional<bool>(false));
    EXPECT_EQ(itensDaNota(true), QStringList{QStringLiteral("20 Itens")});
}

class ModeloConfiguracaoBanco : public zv::teste::TesteBanco {
protected:
    // The literals hold accented text, so they are decoded as UTF-8 before they reach the
    // database.
    void sql(const char* comando) { zv::db::executa(db(), QString::fromUtf8(comando)); }
    QVariant um(const char* consulta) { return zv::db::escalar(db(), QString::fromUtf8(consulta)); }
};

TEST_F(ModeloConfiguracaoBanco, SalvarRecusaPeloPrimeiroMotivo)
{
    // Fills what the checks demand, so that the stored row passes and each case below is refused
    // for its own change alone.
    sql("UPDATE Configuracao SET nmEmpresa = 'Loja', dsRazaoSocial = 'Loja Ltda', dsCGC = '12345678000190', "
        "dsEndereco = 'Rua A', dsUf = 'SE', dsCidade = 'Aracaju' WHERE cdConfiguracao = 1");
    // Supplies the number already taken, written with seven digits as the counter field formats
    // it.
    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsModelo) VALUES ('0000321', 1, 'X', '65')");
    // Product 9 is the service that exists; no product 10 is inserted, and the case of the missing
    // service uses that code.
    sql("INSERT INTO Produto (cdProduto, nmProduto) VALUES (9, 'Taxa de serviço')");
    const EstadoCampos gravado = estadoDoGravado(db());
    // Without this the cases would prove little, since a row refused from the start would be
    // refused whatever they changed.
    ASSERT_FALSE(confere(db(), gravado).has_value());

    const cfg::Coluna* obrigatoria = nullptr;
    // Takes the first mandatory column from the table instead of naming one. The case below
    // expects its field in section SEmpresa, so putting a mandatory column of another section
    // first means changing that expectation.
    for (const cfg::Coluna& c : cfg::colunas())
        if (c.obrigatorio && !obrigatoria)
            obrigatoria = &c;
    ASSERT_NE(obrigatoria, nullptr);
    const QString controleObrigatorio = campoDaColuna(obrigatoria->nome)->controle;

    struct Caso {
        const char* nome;
        std::function<void(EstadoCampos&)> muda;
        Recusa::Tipo tipo;
        QString mensagem;
        QString controle;
        int secao;
    };
    const Caso casos[] = {
        {"obrigatório vazio", [&](EstadoCampos& e) { e.textos[controleObrigatorio] = QStringLiteral("  "); }, Recusa::Tipo::Obrigatorio,
         QString(), controleObrigatorio, SEmpresa},
        {"NFC-e já emitida",
         [](EstadoCampos& e) {
             e.marcadas[QStringLiteral("ckbNumeroNotaConsumidor")] = true;
             e.textos[QStringLiteral("edtNumNotaConsumidor")] = QStringLiteral("0000321");
         },
         Recusa::Tipo::Informacao, QStringLiteral("Número da nota fiscal já existe!"), QStringLiteral("edtNumNotaConsumidor"), -1},
        {"serviço sem código",
         [](EstadoCampos& e) { e.marcadas[QStringLiteral("CbxCobrarServico")] = true; }, Recusa::Tipo::Aviso,
         QStringLiteral("Digite o código do serviço!"), QStringLiteral("EdtCodServico"), SDelivery},
        {"serviço inexistente",
         [](EstadoCampos& e) {
             e.marcadas[QStringLiteral("CbxCobrarServico")] = true;
             e.textos[QStringLiteral("EdtCodServico")] = QStringLiteral("10");
         },
         Recusa::Tipo::Aviso, QStringLiteral("O código do serviço digitado não existe no cadastro de produtos!"),
         QStringLiteral("EdtCodServico"), SDelivery},
    };
    for (const Caso& k : casos) {
        // Each case starts from its own copy, so one change does not leak into the next.
        EstadoCampos e = gravado;
        k.muda(e);
        const std::optional<Recusa> r = confere(db(), e);
        // Asserted, not just expected, because the lines below read through the optional.
        ASSERT_TRUE(r.has_value()) << k.nome;
        EXPECT_EQ(r->tipo, k.tipo) << k.nome;
        EXPECT_EQ(r->mensagem, k.mensagem) << k.nome;
        EXPECT_EQ(r->controle, k.controle) << k.nome;
        EXPECT_EQ(r->secao, k.secao) << k.nome;
    }
    // Another NFC-e number and an existing service product pass.
    EstadoCampos e = gravado;
    // 322 is one above the number taken, and product 9 exists, so the same two boxes now pass.
    e.marcadas[QStringLiteral("ckbNumeroNotaConsumidor")] = true;
    e.textos[QStringLiteral("edtNumNotaConsumidor")] = QStringLiteral("0000322");
    e.marcadas[QStringLiteral("CbxCobrarServico")] = true;
    e.textos[QStringLiteral("EdtCodServico")] = QStringLiteral("9");
    EXPECT_FALSE(confere(db(), e).has_value());
}

// The save writes counters, accountant, row and audit in one transaction; a bad number typed in a
// counter leaves everything as it was, the consumption stock included.
TEST_F(ModeloConfiguracaoBanco, GravacaoUmaTransacaoSobreValores)
{
    // The password is stored in clear text so that the end of the test can see it become encrypted
    // without having been typed.
    sql("UPDATE Configuracao SET nmEmpresa = 'Loja', dsCGC = '12.345.678/0001-90', nrSenhaNDG = 'portal-antigo' "
        "WHERE cdConfiguracao = 1");
    // This is the product whose stock zeraConsumo clears, so its 10 units show whether that step
    // was undone.
    sql("INSERT INTO Produto (cdProduto, nmProduto, nrQtdreal, dsTIPO_ITEM) VALUES (1, 'Caneta', 10, '07')");

    EstadoCampos e = estadoDoGravado(db());
    // Taken before the edits below, because it stands for the state the screen loaded. Both saves
    // can use the same copy, since the first one leaves the database unchanged.
    const CopiaConfiguracao copia = copiaCarregada(db(), LeConfiguracao(db()), leContabilista(db()), e);
    e.marcadas[QStringLiteral("CkbNumeroNota")] = true;
    // Put straight into the state without passing through normalizado, so the letter reaches the
    // save.
    e.textos[QStringLiteral("EdtNumNota")] = QStringLiteral("12a");
    e.textos[QStringLiteral("EdtNome_Cont")] = QStringLiteral("Contador Um");
    e.textos[QStringLiteral("CbxUF_Cont")] = QStringLiteral("SE");
    e.textos[campoDaColuna(QStringLiteral("nmEmpresa"))->controle] = QStringLiteral("Loja Nova");
    DadosConfiguracao d = dadosDaTela(e);
    // The consumption reset and the user code do not come from the fields, so the test sets them
    // by hand.
    d.zeraConsumo = true;
    d.codigoUsuario = 7;
    EXPECT_FALSE(d.senhaNDG.has_value()) << "an empty password edit keeps the stored one";
    try {
        gravaConfiguracao(db(), copia, d);
        ADD_FAILURE() << "no error";
    } catch (const zv::Erro& erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("'12a' não é um número inteiro válido."));
    }
    // The stock, the company name, the accountant and the log each belong to a different step of
    // the save; one left changed would mean that the step ran outside the transaction.
    EXPECT_DOUBLE_EQ(um("SELECT nrQtdreal FROM Produto").toDouble(), 10.0);
    EXPECT_EQ(um("SELECT nmEmpresa FROM Configuracao WHERE cdConfiguracao = 1").toString(), QStringLiteral("Loja"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM Contabilista").toInt(), 0);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LogEventos").toInt(), 0);

    e.textos[QStringLiteral("EdtNumNota")] = QStringLiteral("500");
    // Rebuilding from the state discards the values set by hand, so they are set again.
    d = dadosDaTela(e);
    d.zeraConsumo = true;
    d.codigoUsuario = 7;
    const QStringList depois = gravaConfiguracao(db(), copia, d);
    EXPECT_EQ(depois, QStringList{QStringLiteral("Cadastro de produtos de consumo atualizado com sucesso.")});
    EXPECT_DOUBLE_EQ(um("SELECT nrQtdreal FROM Produto").toDouble(), 0.0);
    EXPECT_EQ(um("SELECT nmEmpresa FROM Configuracao WHERE cdConfiguracao = 1").toString(), QStringLiteral("Loja Nova"));
    // The table keeps the number before the typed one: 500 on the screen is stored as 499.
    EXPECT_EQ(um("SELECT nrNota FROM Sequencial WHERE cdCodigo = 1").toInt(), 499);
    EXPECT_EQ(um("SELECT NMPESSOA FROM Contabilista").toString(), QStringLiteral("Contador Um"));
    EXPECT_EQ(um("SELECT DSUF FROM Contabilista").toString(), QStringLiteral("SE"));
    // The stored portal password is not written over: it stays, encrypted now.
    EXPECT_TRUE(zv::segredos::ehCifrado(um("SELECT nrSenhaNDG FROM Configuracao WHERE cdConfiguracao = 1").toString()));
    EXPECT_EQ(um("SELECT cdUsuario FROM LogEventos WHERE cdOpcao = '14'").toInt(), 7);
    // The log row must show the new company name but never the password in clear, even though this
    // save rewrote that column in encrypted form.
    const QString auditoria = um("SELECT DadosAlteracao FROM LogEventos WHERE cdOpcao = '14'").toString();
    EXPECT_TRUE(auditoria.contains(QStringLiteral("<nmEmpresa>Loja Nova</nmEmpresa>"))) << auditoria.toStdString();
    EXPECT_FALSE(auditoria.contains(QStringLiteral("portal-antigo")));
}
