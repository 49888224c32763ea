// Every screen of the program, built as its menu item builds it: a box whose text is stored in a
// column holds no more than the column stores, and every such box names a declared text column.
#include "admin/RegistroAdmin.h"
#include "aftersale/RegistroPosVenda.h"
#include "cash/RegistroCaixa.h"
#include "domain/RegistroDominio.h"
#include "fiscal/RegistroFiscal.h"
#include "makerlink/RegistroMakerlink.h"
#include "payables/RegistroPagar.h"
#include "people/RegistroPessoas.h"
#include "pricing/RegistroPrecos.h"
#include "products/RegistroProdutos.h"
#include "purchasing/RegistroCompras.h"
#include "receipt/RegistroRecebimento.h"
#include "receivables/RegistroReceber.h"
#include "reports/finance/RegistroRelFinanceiro.h"
#include "reports/sales/RegistroRelVendas.h"
#include "sales/RegistroVendas.h"
#include "slips/RegistroBoletos.h"
#include "stock/RegistroEstoque.h"
#include "frame/forms/CampoColuna.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/core/Erro.h"
#include "platform/db/Esquema.h"
#include "platform/db/LarguraColuna.h"
#include "TestePrincipal.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

void registraTodasAsTelas()
{
    static const bool feito = [] {
        zv::dominio::registraGanchos();
        zv::admin::registraTelas();
        zv::cadprodutos::registraTelas();
        zv::cadastros::registraTelas();
        zv::vendas::registraTelas();
        zv::caixa::registraTelas();
        zv::receber::registraTelas();
        zv::boletos::registraTelas();
        zv::pagar::registraTelas();
        zv::recebimento::registraTelas();
        zv::fiscal::registraTelas();
        zv::posvenda::registraTelas();
        zv::relvendas::registraTelas();
        zv::precos::registraTelas();
        zv::compras::registraTelas();
        zv::estoque::registraTelas();
        zv::relfinanceiro::registraTelas();
        zv::makerlink::registraTelas();
        return true;
    }();
    (void)feito;
}

// What is wrong with the boxes of `tela` bound to a column, one line each; empty when nothing is.
QStringList caixasAlemDaColuna(QWidget* tela)
{
    QStringList erros;
    for (QObject* o : tela->findChildren<QObject*>()) {
        // A grid may bind several of its columns: "Tabela.coluna@n;…".
        for (const QString& ligacao : colunaDoCampo(o).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString tabela = ligacao.section(QLatin1Char('.'), 0, 0);
            const QString coluna = ligacao.section(QLatin1Char('.'), 1).section(QLatin1Char('@'), 0, 0);
            const int colunaDaGrade = ligacao.contains(QLatin1Char('@')) ? ligacao.section(QLatin1Char('@'), 1).toInt() : -1;
            int largura = 0;
            try {
                largura = zv::db::larguraDe(tabela, coluna);
            } catch (const zv::Erro& e) {
                erros << o->objectName() + QStringLiteral(": ") + e.mensagem();
                continue;
            }
            int maximo = -1;
            if (auto* e = qobject_cast<QLineEdit*>(o))
                maximo = e->maxLength();
            else if (auto* m = qobject_cast<QPlainTextEdit*>(o))
                maximo = maximoDoMemo(m) > 0 ? maximoDoMemo(m) : int(QWIDGETSIZE_MAX);
            else if (auto* g = qobject_cast<QAbstractItemView*>(o))
                maximo = maximoDaCelula(g, colunaDaGrade) > 0 ? maximoDaCelula(g, colunaDaGrade) : int(QWIDGETSIZE_MAX);
            if (maximo > largura)
                erros << QStringLiteral("%1 aceita %2 caracteres; %3 guarda %4").arg(o->objectName()).arg(maximo).arg(ligacao).arg(largura);
        }
    }
    return erros;
}

class LargurasDasTelas : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTodasAsTelas();
        zv::db::aplicaEsquema(db());
    }
};

TEST_F(LargurasDasTelas, NenhumaCaixaGuardadaNumaColunaAceitaMaisDoQueElaGuarda)
{
    const QStringList telas = TelasRegistradas();
    ASSERT_FALSE(telas.isEmpty());
    for (const QString& item : telas) {
        SCOPED_TRACE(item.toStdString());
        QWidget* tela = nullptr;
        try {
            tela = CriaTela(item, p);
        } catch (const std::exception& e) {
            ADD_FAILURE() << zv::mensagemDe(e).toStdString();
        }
        if (!tela)
            continue;
        EXPECT_EQ(caixasAlemDaColuna(tela).join(QLatin1Char('\n')).toStdString(), "");
        delete tela;
        zv::teste::processa();
    }
}

} // namespace
