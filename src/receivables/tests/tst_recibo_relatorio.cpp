#include "TesteRecibo.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Pastas.h"
#include "receivables/recibos/Rel_Recibo.h"
#include "receivables/recibos/RelRecibo2.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "frame/util/FuncoesNumero.h"

#include <QFile>
#include <QImage>

using namespace zv::teste;

namespace {

zv::rel::Dados itens(bool comAjustes)
{
    QStringList colunas{"dsLancamento", "dsDocumento", "vlPagamento", "dtEmissao_Doc", "dtVencimento_Doc"};
    QVariantList linha{QStringLiteral("4711"), QStringLiteral("4711-1/2"), 1234.56, QDate(2024, 2, 10), QDate(2024, 3, 10)};
    if (comAjustes) {
        colunas << QStringLiteral("vlAcrescimo") << QStringLiteral("vlDesconto");
        linha << 5.0 << 0.0;
    }
    return zv::rel::Dados(colunas, {linha});
}

class ReciboRelatorio : public TesteRecibo {};

// TFrmRel_Recibo: the half page with the store's header ("CNPJ: "), the store as signer, the
// store's city and state as place, the items with increase and discount; no logo, no picture.
TEST_F(ReciboRelatorio, ReciboComCabecalhoDaLojaEItens)
{
    TFrmRel_Recibo rel;
    rel.defineItens(itens(true));
    const auto m = rel.QrMdRel.monta();
    ASSERT_EQ(m->quantidadePaginas(), 1);
    EXPECT_EQ(m->tamanho, QSizeF(210, 140));
    const QStringList textos = m->textos(0);
    for (const char* t : {"LOJA MODELO LTDA", "CNPJ: 12.345.678/0001-90 I.E.: 2701", "RUA DAS FLORES, 10", "RECIBO",
                          "Valor por Extenso:", "Lançamento", "Acréscimo", "Desconto", "4711-1/2", "1.234,56",
                          "10/02/2024", "10/03/2024", "5,00", "ARACAJU - SE", "## DOCUMENTO SEM VALOR FISCAL##"})
        EXPECT_TRUE(textos.contains(u(t))) << t;
    EXPECT_EQ(m->textosDe(u("QRLblAssinante")), QStringList{u("LOJA MODELO LTDA")});
    EXPECT_TRUE(m->textosDe(u("QrlReimpressao")).isEmpty());
    EXPECT_TRUE(rel.qrImage->imagem.isNull());
    fotoPagina(*m, 0, u("rel_recibo.png"));
}

// TFrmRel_Recibo2: "CGC: ", no increase and discount columns; without Logo_Cupom.JPG the header
// text takes the logo's place, with it the logo is shown and the text stays beside it.
TEST_F(ReciboRelatorio, Recibo2SemLogoLevaOTextoParaAEsquerda)
{
    double xSemLogo = 0;
    {
        TFrmRel_Recibo2 rel;
        rel.defineItens(itens(false));
        const auto m = rel.QrMdRel.monta();
        const QStringList textos = m->textos(0);
        EXPECT_TRUE(textos.contains(u("CGC: 12.345.678/0001-90 I.E.: 2701")));
        EXPECT_FALSE(textos.contains(u("Acréscimo")));
        EXPECT_TRUE(textos.contains(u("Restante")));
        xSemLogo = m->item(0, u("QRLblEmpresa"))->ret.left();
        fotoPagina(*m, 0, u("rel_recibo2.png"));
        EXPECT_LT(xSemLogo, 7 + 5);
    }
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(u("Logo_Cupom.JPG"), "JPG"));
    TFrmRel_Recibo2 rel;
    EXPECT_FALSE(rel.RLImage1->imagem.isNull());
    rel.defineItens(itens(false));
    const auto m = rel.QrMdRel.monta();
    EXPECT_GT(m->item(0, u("QRLblEmpresa"))->ret.left(), xSemLogo + 25);
    // TFrmRel_Recibo takes the same file when the configuration holds no logo.
    EXPECT_FALSE(TFrmRel_Recibo().qrImage->imagem.isNull());
}

// The amount in words of a large amount and a long observation print whole on both receipt forms:
// their boxes wrap and grow, nothing is clipped.
TEST_F(ReciboRelatorio, ExtensoEObservacaoLongosSaemInteiros)
{
    const QString extenso = ValorPorExtenso(QStringLiteral("987654321,99")).toUpper();
    const QString obs = QStringLiteral("PAGAMENTO REFERENTE AS PARCELAS DE JANEIRO E FEVEREIRO, COM DESCONTO COMBINADO NO BALCAO "
                                       "PELO GERENTE, RESTANDO A PARCELA DE MARCO PARA O DIA 10, SEM JUROS NEM MULTA ATE LA.");
    const auto confere = [&](TReciboMeiaFolha& rel, bool comAjustes) {
        rel.defineItens(itens(comAjustes));
        rel.QREExtenso->texto = extenso;
        rel.QRLblObs->texto = obs;
        const auto m = rel.QrMdRel.monta();
        EXPECT_EQ(zv::teste::textosCortados(*m), QStringList());
        EXPECT_EQ(m->textosDe(rel.QRLblObs->nome).join(QLatin1Char(' ')).simplified(), obs);
    };
    {
        SCOPED_TRACE("Recibo");
        TFrmRel_Recibo rel;
        confere(rel, true);
    }
    SCOPED_TRACE("Recibo2");
    TFrmRel_Recibo2 rel;
    confere(rel, false);
}

// The dot-matrix mode: the page as plain text lines through the counter printer's hand-off.
TEST_F(ReciboRelatorio, ModoTextoPelaImpressoraDeBalcao)
{
    TFrmRel_Recibo rel;
    rel.defineItens(itens(true));
    rel.QRLblValor->texto = u("1234,56");
    const QStringList linhas = rel.textoMatricial();
    auto linhaCom = [&](const QString& a, const QString& b) {
        for (const QString& l : linhas)
            if (l.contains(a) && l.contains(b) && l.indexOf(a) < l.indexOf(b))
                return true;
        return false;
    };
    EXPECT_TRUE(linhaCom(u("LOJA MODELO LTDA"), u("RECIBO")));
    EXPECT_TRUE(linhaCom(u("4711-1/2"), u("1.234,56")));
    EXPECT_TRUE(linhaCom(u("1.234,56"), u("10/02/2024")));

    const QString script = zv::pastas::arquivo(u("imprime.sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" \"%1\"\n").arg(zv::pastas::arquivo(u("recebido.txt"))).toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    GravaIniQuillon(u("IMPRESSORA"), u("ComandoTexto"), script);
    rel.imprimeMatricial();
    QFile recebido(zv::pastas::arquivo(u("recebido.txt")));
    ASSERT_TRUE(recebido.open(QIODevice::ReadOnly));
    EXPECT_TRUE(recebido.readAll().contains("4711-1/2"));
}

} // namespace
