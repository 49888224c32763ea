#pragma once
#include "TesteClientes.h"
#include "people/credores/CdDiversos.h"
#include "people/credores/ConsultaCredores.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QRadioButton>

// The creditor registry on the customers' small store (states, municipalities), opened from its
// menu item as user 7.
class TesteCredores : public TesteClientes {
protected:
    // A creditor with its Diversos row and address; its natural or legal row is added apart.
    void credor(int cd, const QString& nome, const QString& existir, const QString& cidade, const QString& uf,
                const QString& ativo = QStringLiteral("S"))
    {
        pessoa(cd, nome, QStringLiteral("D"), existir, ativo);
        sql(QStringLiteral("INSERT INTO Diversos (cdPessoa) VALUES (:c)"), {{"c", cd}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep) "
                           "VALUES (:c, :c, :rua, '10', 'Centro', :cidade, :uf, '01001000')"),
            {{"c", cd}, {"rua", QStringLiteral("Rua %1").arg(cd)}, {"cidade", cidade}, {"uf", uf}});
    }

    TFrmCdDiversos* abreCredores(const QString& modos = QStringLiteral("VNAEI"))
    {
        m_cred = abre<TFrmCdDiversos>("MiCredores", 12, modos);
        return m_cred;
    }
    // The list's codes, in order.
    QStringList lista() const { return codigosDe(m_cred->ADOQryConsulta); }
    void clicaCred(const char* nome)
    {
        zv::teste::clica(botao(m_cred, nome));
        zv::teste::processa();
    }
    // A radio filter's item chosen as by a click.
    static void escolhe(TGrupoOpcoes* grupo, int item)
    {
        grupo->findChild<QRadioButton*>(grupo->objectName() + QStringLiteral("Item%1").arg(item))->click();
        zv::teste::processa();
    }
    // A filter field chosen from the combo, as the user does, then the text typed.
    void filtro(zv::cadastros::CampoFiltroCredor campo, const QString& texto)
    {
        m_cred->CmbConsulta->setCurrentIndex(int(campo));
        Q_EMIT m_cred->CmbConsulta->activated(int(campo));
        m_cred->edtConsulta->clear();
        if (!texto.isEmpty())
            zv::teste::digita(m_cred->edtConsulta, texto);
        zv::teste::processa();
    }
    void mostraCred(int cd)
    {
        ASSERT_TRUE(m_cred->LocalizaConsulta(QStringLiteral("Código"), cd));
        pagina(m_cred->PgCtrolMdCadastro, m_cred->TBSheetMdCadastroDados);
    }

    TFrmCdDiversos* m_cred = nullptr;
};
