// The number boxes that read their text outside the one reader of typed numbers, typed as a user
// types on each screen opened from its menu item: a malformed number is refused naming its box when
// the box is left, the box keeps the text and the focus; never cut, read as 0 or rewritten "0,00".
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "TestePrincipal.h"
#include "TodasAsTelas.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>

using namespace zv::teste;

namespace {

using NumerosDigitados = TestePrincipalCompleto;

// A registry screen: its data page, then Novo.
void novoRegistro(QWidget* tela)
{
    auto* cadastro = qobject_cast<TFrmMdCadastro*>(tela);
    ASSERT_NE(cadastro, nullptr);
    cadastro->PgCtrolMdCadastro->setCurrentWidget(cadastro->TBSheetMdCadastroDados);
    processa();
    clica(acha<QAbstractButton>(tela, QStringLiteral("BtnMdNovo")));
    processa();
}

// The slip screen: a loose slip, whose amounts the user types.
void boletoAvulso(QWidget* tela)
{
    clica(acha<QAbstractButton>(tela, QStringLiteral("RGBoletoItem1")));
    processa();
}

} // namespace

TEST_F(NumerosDigitados, MalformadoRecusadoNaSaidaNomeandoACaixa)
{
    const struct {
        const char* item;
        std::function<void(QWidget*)> prepara;
        const char* caixa;
        const char* digitado;
        const char* campo;
    } casos[] = {
        {"MiAliquotas", novoRegistro, "EdtAliquota", "1.234,5", "Alíquota ICMS ( % )"},
        {"MiAliquotasIPI", novoRegistro, "EdtAliquota", "18,125", "Alíquota ( % )"},
        {"GerenciarProdutosnasFiliais1", {}, "edtFatorPreco", "1,,5", "Alterar os preços dos produtos listados em %"},
        {"MiBoletos3", boletoAvulso, "EdtValor", "250,,00", "Valor(R$)"},
        {"miMetas", novoRegistro, "Edit1", "1,2,3", "Valor"},
        {"miCreditoCliente", novoRegistro, "EdtValor", "250,,00", "Valor"},
        {"MiGrupos", novoRegistro, "EdtComissao", "1,2,3", "Comissão a vista %"},
        {"MiFuncio", novoRegistro, "EdtRemuneracao", "250,,00", "Salário"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        item(QString::fromLatin1(c.item))->trigger();
        processa();
        QWidget* tela = TelaAberta(QString::fromLatin1(c.item));
        ASSERT_NE(tela, nullptr);
        if (c.prepara)
            c.prepara(tela);
        auto* caixa = acha<QLineEdit>(tela, QString::fromLatin1(c.caixa));
        ASSERT_NE(caixa, nullptr);
        ASSERT_TRUE(caixa->isEnabled() && !caixa->isReadOnly());
        QApplication::setActiveWindow(p);
        caixa->setFocus(Qt::TabFocusReason);
        processa();
        caixa->selectAll();
        mensagens().limpa();
        digita(caixa, QString::fromUtf8(c.digitado));
        const QString digitado = caixa->text();
        tecla(caixa, Qt::Key_Tab);
        ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensagens().textos().first().startsWith(
            QStringLiteral("\"%1\" não é um valor válido no campo \"%2\".").arg(digitado, QString::fromUtf8(c.campo))))
            << mensagens().textos().first().toStdString();
        EXPECT_TRUE(caixa->hasFocus());
        EXPECT_EQ(caixa->text(), digitado);
        // Closed without saving what was typed (a closing question is answered No).
        caixa->setText(QStringLiteral("0"));
        fecha(QString::fromLatin1(c.item));
    }
}
