// Every screen of the program, built as its menu item builds it: a box whose text is stored in a
// column holds no more than the column stores, every such box names a declared text column, and a
// code box bound to an integer column holds its every code.
#include "frame/forms/CampoColuna.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/core/Erro.h"
#include "platform/db/Esquema.h"
#include "platform/db/LarguraColuna.h"
#include "TestePrincipal.h"
#include "TodasAsTelas.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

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
            // A code box bound to an integer column holds every code of it: its digits, no fewer.
            zv::db::MedidaColuna medida;
            try {
                medida = zv::db::medidaColuna(tabela, coluna);
            } catch (const zv::Erro& e) {
                erros << o->objectName() + QStringLiteral(": ") + e.mensagem();
                continue;
            }
            if (medida.tipo == zv::db::MedidaColuna::Tipo::Inteiro) {
                auto* e = qobject_cast<QLineEdit*>(o);
                if (!e)
                    erros << QStringLiteral("%1: só uma caixa de código se liga a %2").arg(o->objectName(), ligacao);
                else if (e->maxLength() != medida.digitos)
                    erros << QStringLiteral("%1 aceita %2 dígitos; %3 guarda códigos de %4")
                                 .arg(o->objectName())
                                 .arg(e->maxLength())
                                 .arg(ligacao)
                                 .arg(medida.digitos);
                continue;
            }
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
