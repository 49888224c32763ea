#pragma once
#include "TesteClientes.h"
#include "people/convenios/CdConvenio.h"
#include "people/medicos/CdMedico.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FuncoesTexto.h"

#include <QDateEdit>
#include <QRadioButton>

// The doctor and patient registry and the agreement registry on the customers' small store
// (states SP, MG and EX with a few municipalities), as user 7.
class TesteMedicos : public TesteClientes {
protected:
    // A doctor (ser "M") or patient ("X") with natural-person and address rows.
    void medico(int cd, const QString& nome, const QString& ser, const QString& cpf, const QString& crm, const QDate& nascimento,
                const QString& cidade = QStringLiteral("SAO PAULO"), const QString& uf = QStringLiteral("SP"))
    {
        pessoa(cd, nome, ser);
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, dsNaturalidade, dsInscricaoEstadual) "
                           "VALUES (:c, :cpf, 'RG1', :n, 'Santos', :crm)"),
            {{"c", cd}, {"cpf", cpf}, {"n", nascimento}, {"crm", crm}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsComplemento, dsBairro, dsCidade, dsUf, dsCep) "
                           "VALUES (:c, :c, :rua, 'Sala 2', 'Centro', :cidade, :uf, '01001000')"),
            {{"c", cd}, {"rua", QStringLiteral("Rua %1").arg(cd)}, {"cidade", cidade}, {"uf", uf}});
    }
    // An agreement (role "V", legal, an empty P_Juridica row); with `profissional` a professional
    // sharing the role letter, told apart by its Profissional row.
    void convenio(int cd, const QString& nome, bool profissional = false)
    {
        pessoa(cd, nome, QStringLiteral("V"), profissional ? QStringLiteral("F") : QStringLiteral("J"));
        if (profissional) {
            sql(QStringLiteral("INSERT INTO Profissional (cdPessoa) VALUES (:c)"), {{"c", cd}});
            sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (:c, '11144477735')"), {{"c", cd}});
        } else {
            sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa) VALUES (:c)"), {{"c", cd}});
        }
    }

    int conta(const QString& tabela, int cd)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c").arg(tabela), {{"c", cd}}).toInt();
    }
    // Takes every right away (the next grants start again from the first row).
    void semDireitos()
    {
        EstadoLogin().limpaPermissoes();
        m_linhas = 0;
    }

    TfrmCdMedico* abreMedicos(const QString& modos = QStringLiteral("VNAEI"))
    {
        // The screen opens for everyone; its actions ask the customers' rights (tag 11).
        m_med = abre<TfrmCdMedico>("MiMedico", 11, modos);
        return m_med;
    }
    TfrmcdConvenio* abreConvenios(const QString& modos = QStringLiteral("VNAEI"))
    {
        // The screen opens for everyone; only its print asks a right (the customers' 11 "I").
        m_conv = abre<TfrmcdConvenio>("MiConvenio", 11, modos);
        return m_conv;
    }
    // Turns to the data page and clicks a button of the column.
    static void clicaEm(TFrmMdCadastro* t, const char* nome)
    {
        if (nome != std::string("BtnMdImprimir") && t->PgCtrolMdCadastro->currentWidget() == t->TBSheetMdCadastroConsulta)
            pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        zv::teste::clica(botao(t, nome));
        zv::teste::processa();
    }
    // Shows a listed person on the data page.
    static void mostraCodigo(TFrmMdCadastro* t, int cd)
    {
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), cd)) << cd;
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    }
    // A filter chosen from the combo, as the user does, then the text typed.
    static void filtra(TFrmMdCadastro* t, int campo, const QString& texto = {})
    {
        t->CmbConsulta->setCurrentIndex(campo);
        Q_EMIT t->CmbConsulta->activated(campo);
        t->edtConsulta->clear();
        if (!texto.isEmpty())
            zv::teste::digita(t->edtConsulta, texto);
        zv::teste::processa();
    }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        c->setCurrentIndex(c->findText(texto));
        Q_EMIT c->activated(c->currentIndex());
        zv::teste::processa();
    }
    static void digitaMascara(QLineEdit* e, const QString& texto)
    {
        e->clear();
        e->setFocus();
        e->setCursorPosition(0);
        zv::teste::digita(e, texto);
    }

    TfrmCdMedico* m_med = nullptr;
    TfrmcdConvenio* m_conv = nullptr;
};
