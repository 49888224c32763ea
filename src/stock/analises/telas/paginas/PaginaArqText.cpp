/*
 * Holds what the pages of the product-printing screen share: the link to the screen, the item-type
 * list and the making of tick boxes. A page fills a box from tiposItem() and later reads the
 * choice with tipoItem(), which relies on how those texts are written.
 */
#include "stock/analises/telas/paginas/PaginaArqText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>

PaginaArqText::PaginaArqText(TelaArqText& tela, QWidget* pai, const char* nome)
    : QWidget(pai)
    , tela(tela)
{
    setObjectName(QString::fromLatin1(nome));
}

const QStringList& PaginaArqText::tiposItem()
{
    static const QStringList tipos = {QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
                                      QStringLiteral("02 - Embalagem"),               QStringLiteral("03 - Produto em Processo"),
                                      QStringLiteral("04 - Produto Acabado"),         QStringLiteral("05 - Subproduto"),
                                      QStringLiteral("06 - Produto Intermediário"),   QStringLiteral("07 - Material de Uso e Consumo"),
                                      QStringLiteral("08 - Ativo Imobilizado"),       QStringLiteral("09 - Serviços"),
                                      QStringLiteral("10 - Outros insumos"),          QStringLiteral("99 - Outras"),
                                      QStringLiteral("(Todos)")};
    return tipos;
}

QString PaginaArqText::tipoItem(const QComboBox* c)
{
    return c->currentText().startsWith(QLatin1Char('(')) ? QString() : c->currentText().left(2);
}

QCheckBox* PaginaArqText::marca(QWidget* pai, QLayout* l, const char* nome, const QString& texto, bool marcado)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcado);
    l->addWidget(c);
    return c;
}
