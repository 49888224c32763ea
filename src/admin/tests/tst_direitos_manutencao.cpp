#include "TesteManutencao.h"
#include "admin/manutencao/Importacao.h"
#include "admin/manutencao/Manut.h"
#include "platform/text/Win1252.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace zv::teste;

// The maintenance screens open with their menu right and write under it: the purge (470 "V") and
// the external-sales import (830, its row) run for a user whose rights the users' form wrote, with
// no write mode of their own.
TEST_F(TesteManutencao, ManutencaoGravaComODireitoDoMenu)
{
    // A product never used (the purge deletes it) and a salesman's file with one pre-sale.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrQtdreal, nrQtdContab, tipoComposicao, dsAtivo) "
                       "VALUES (1, 'Parado', 0, 0, 0, 'S')"));
    const QString arquivo = QDir(pasta()).absoluteFilePath(QStringLiteral("vendedor.txt"));
    {
        QDir().mkpath(pasta());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Type 50: number, salesman, date, customer, customer name, total and discount at fixed widths.
        const QString cabecalho = QStringLiteral("50") + QStringLiteral("000123") + QStringLiteral("00005")
            + QStringLiteral("10/03/2026") + QStringLiteral("000777") + QString(40, QLatin1Char(' '))
            + QStringLiteral("10").leftJustified(14) + QStringLiteral("0").leftJustified(14);
        f.write(zv::win1252::codifica(cabecalho + QStringLiteral("\r\n")));
    }

    struct Caso {
        const char* item;
        int tag;
        const char* menu;    // the menu's right
        std::function<void(QWidget*)> grava;
        QStringList mensagens;
        std::function<bool()> gravou;
    };
    const Caso casos[] = {
        {"MiManuCadastro", 470, "V",
         [](QWidget* w) {
             auto* f = qobject_cast<TFrmManut*>(w);
             f->CheckBox6->setChecked(true);
             clica(f->BtnConfirmar);
         },
         {QStringLiteral("Tem certeza que deseja realizar a manutenção do cadastro?"),
          QStringLiteral("Manutenção realizada com sucesso!")},
         [this] { return conta(QStringLiteral("Produto")) == 0 && conta(QStringLiteral("LogEventos"), QStringLiteral("cdOpcao = '14'")) == 1; }},
        {"miExternas", 830, "0",
         [arquivo](QWidget* w) {
             auto* f = qobject_cast<TFrmImportacao*>(w);
             f->EdtArquivo->setText(arquivo);
             clica(f->BitBtn1);
         },
         {QStringLiteral("Importação ok!")},
         [this] { return conta(QStringLiteral("OrcamentoR")) == 1; }},
    };
    for (const Caso& c : casos) {
        const QString item = QString::fromLatin1(c.item);
        QWidget* f = abre<QWidget>(item, c.tag, QString::fromLatin1(c.menu));
        ASSERT_NE(f, nullptr) << c.item;
        mensagens().limpa(); // questions are answered Yes
        c.grava(f);
        processa();
        EXPECT_EQ(mensagens().textos(), c.mensagens) << c.item;
        EXPECT_TRUE(c.gravou()) << c.item;
        fecha(item);
    }
}
